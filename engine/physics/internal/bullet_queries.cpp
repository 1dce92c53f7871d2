// Ray casts and lookups of the Bullet world.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/object_view.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_internal {

namespace {

// Ray hits on the nearest accepted collider; parts of a compound are told apart by child index.
class NearestRayHit final : public btCollisionWorld::RayResultCallback {
public:
    NearestRayHit(uint32_t layerMask, bool hitTriggers) : mask(layerMask), withTriggers(hitTriggers) {}

    // Coarse filter for a whole object; the parts of a compound are filtered one by one in
    // addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ObjectView v = ViewOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (v.trigger && !withTriggers) return false;
        return (v.layerBits & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index as the triangle index; -1 stands for a
        // shape without children.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = BulletWorld::ColliderOf(result.m_collisionObject, child);
        // Returning the unchanged fraction rejects this collider without shortening the ray, so
        // one behind it can still be hit.
        if (!c || (c->trigger && !withTriggers) || ((1u << c->layer) & mask) == 0)
            return m_closestHitFraction;
        if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = c;
        // A normal given in the object's frame is only rotated into the world, as a direction has
        // no position.
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    ColliderRecord* hit = nullptr;
    btVector3 normal{0, 1, 0};

private:
    uint32_t mask;
    bool withTriggers;
};

}  // namespace

bool BulletWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool withTriggers,
                          RaycastHit& hit) {
    RemoveLeaving();  // what they point at may be gone
    Vec3 dir = ray.direction.Normalized();
    // The negated comparison refuses a NaN distance as well as zero and negative ones.
    if (dir == Vec3{} || !(maxDistance > 0) || colliders.empty()) return false;
    // Step marks the boxes stale; the first cast afterwards refreshes them and later casts reuse
    // the result.
    if (aabbsStale) {
        world->updateAabbs();
        aabbsStale = false;
    }
    // An endless ray ends just past the farthest corner of the world, which keeps the hit fraction
    // precise (a fraction of 1e9 units is not).
    btVector3 lo, hi;
    broadphase->getBroadphaseAabb(lo, hi);
    btVector3 origin = ToBt(ray.origin);
    // Per axis, the distance to the farther side: from x = 2 in a world spanning -10 to 5 it is
    // 12, not 3.
    btVector3 reach = (origin - lo).absolute();
    reach.setMax((hi - origin).absolute());
    // With a reach of (12, 3, 4) the length is 13 + 1 = 14, so a maxDistance of 1000 is cut to 14
    // while one of 5 stays.
    float length = std::min(maxDistance, reach.length() + 1.0f);
    btVector3 to = origin + ToBt(dir) * length;
    NearestRayHit callback(layerMask, withTriggers);
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world->rayTest(origin, to, callback);
    if (!callback.hit) return false;
    // The fraction is relative to the shortened length, not to maxDistance: 0.5 of 14 is 7.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = FromBt(callback.normal.normalized());
    hit.collider = callback.hit->component;
    hit.rigidbody = callback.hit->body ? callback.hit->body->component : nullptr;
    return true;
}

// A lone collider's object points straight at its record. A body's object points at the body, and
// the child index picks the part, so parts must keep the same order as the compound's children. An
// untagged object or an index out of range gives null.
ColliderRecord* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == COLLIDER_RECORD)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != BODY_RECORD) return nullptr;
    const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
    if (childIndex < 0 || childIndex >= static_cast<int>(b->parts.size())) return nullptr;
    return b->parts[static_cast<size_t>(childIndex)];
}

// Counts bodies Bullet has actually put to sleep; kinematic bodies and those outside the world are
// left out.
size_t BulletWorld::SleepingBodyCount() const {
    size_t n = 0;
    for (const auto& b : bodies)
        if (b->inWorld && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING) ++n;
    return n;
}

}  // namespace engine::physics_internal
