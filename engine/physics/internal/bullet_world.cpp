#include "engine/physics/internal/bullet_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_internal {

namespace {

constexpr float FRICTION = 0.6f;
constexpr float RESTITUTION = 0.0f;
// A body below these speeds for two seconds falls asleep. Bullet's own defaults (0.8 and 1.0) stop
// slow rollers; much lower never lets a rolling ball sleep, as its contact jitters at about 0.2.
constexpr float SLEEP_LINEAR_SPEED = 0.25f;
constexpr float SLEEP_ANGULAR_SPEED = 0.25f;
// Degenerate sizes (a scale tweened to zero) keep a tiny volume instead of breaking the solver.
constexpr float MIN_EXTENT = 1e-3f;
constexpr float BOX_MARGIN = 0.04f;

// What the broadphase filter needs to know of a Bullet object.
struct ObjectView {
    const BodyRecord* body = nullptr;
    uint32_t layerBits = 0;
    uint32_t touchMask = 0;
    bool trigger = false;
};

ObjectView ViewOf(const btCollisionObject& object) {
    ObjectView view;
    if (object.getUserIndex() == COLLIDER_RECORD) {
        const auto* c = static_cast<const ColliderRecord*>(object.getUserPointer());
        view.body = c->body;
        view.layerBits = 1u << c->layer;
        view.touchMask = c->matrix->Mask(c->layer);
        view.trigger = c->trigger;
    } else if (object.getUserIndex() == BODY_RECORD) {
        const auto* b = static_cast<const BodyRecord*>(object.getUserPointer());
        view.body = b;
        view.layerBits = b->layerBits;
        view.touchMask = b->touchMask;
    }
    return view;
}

bool IsDynamic(const BodyRecord* body) {
    return body && !body->kinematic;
}

// Pairs that can never report or push are not made at all.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        ObjectView a = ViewOf(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        ObjectView b = ViewOf(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a.body && !b.body) return false;
        if (a.body == b.body) return false;
        if ((a.touchMask & b.layerBits) == 0) return false;
        if (a.trigger || b.trigger) return true;
        return IsDynamic(a.body) || IsDynamic(b.body);
    }
};

// Per compound child: the broadphase passed the pair on the union of a body's layers.
bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    if (shape0->getUserIndex() != COLLIDER_RECORD || shape1->getUserIndex() != COLLIDER_RECORD) return true;
    const auto* a = static_cast<const ColliderRecord*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderRecord*>(shape1->getUserPointer());
    return a->matrix->Collide(a->layer, b->layer);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, ColliderRecord& owner) {
    std::unique_ptr<btCollisionShape> shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            btVector3 half(std::max(s.halfExtents.x, MIN_EXTENT), std::max(s.halfExtents.y, MIN_EXTENT),
                           std::max(s.halfExtents.z, MIN_EXTENT));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box; small boxes need a smaller one to keep their size.
            box->setMargin(std::min(BOX_MARGIN, 0.5f * half[half.minAxis()]));
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(s.radius, MIN_EXTENT));
            break;
        case ColliderShape::Kind::Capsule: {
            float r = std::max(s.radius, MIN_EXTENT);
            float cylinder = std::max(s.height - 2.0f * r, 0.0f);
            if (s.axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (s.axis == 2) {
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            } else {
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            }
            break;
        }
    }
    shape->setUserPointer(&owner);
    shape->setUserIndex(COLLIDER_RECORD);
    return shape;
}

float Volume(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * PI * s.radius * s.radius * s.radius;
        case ColliderShape::Kind::Capsule:
            return PI * s.radius * s.radius * std::max(s.height - 2.0f * s.radius, 0.0f) +
                   4.0f / 3.0f * PI * s.radius * s.radius * s.radius;
    }
    return 0.0f;
}

struct SceneState {
    int layer = 0;
    bool trigger = false;
    ColliderShape shape;
};

SceneState ReadState(const Collider& c) {
    return {CollisionMatrix::Index(c.Layer()), c.isTrigger, c.ScaledShape(c.GetTransform().LossyScale())};
}

btTransform WorldPose(const Collider& c) {
    const Transform& t = c.GetTransform();
    return MakePose(t.TransformPoint(c.center), t.Rotation());
}

// Takes the scene's layer, trigger flag and size; the old shape must be out of Bullet already.
void Adopt(ColliderRecord& c, const SceneState& state) {
    c.trigger = state.trigger;
    c.layer = state.layer;
    if (state.shape == c.shape) return;
    c.shape = state.shape;
    c.shapeObject = MakeShape(c.shape, c);
}

bool IsGoingAway(const Collider& c) {
    const SceneObject& o = c.GetSceneObject();
    return c.IsDestroyed() || o.IsDestroyed() || !o.ActiveInHierarchy();
}

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Ray hits on the nearest accepted collider; parts of a compound are told apart by child index.
class NearestRayHit final : public btCollisionWorld::RayResultCallback {
public:
    NearestRayHit(uint32_t layerMask, bool hitTriggers) : mask(layerMask), withTriggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ObjectView v = ViewOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (v.trigger && !withTriggers) return false;
        return (v.layerBits & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = BulletWorld::ColliderOf(result.m_collisionObject, child);
        if (!c || (c->trigger && !withTriggers) || ((1u << c->layer) & mask) == 0)
            return m_closestHitFraction;
        if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = c;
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

BulletWorld::BulletWorld(const CollisionMatrix& collisionMatrix, Vec3 worldGravity)
    : matrix(collisionMatrix), gravity(worldGravity) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(ToBt(gravity));
    // Sleeping and static objects do not move by themselves; whatever moves them updates them.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Global in Bullet; the callback reads each collider's own matrix, so worlds do not mix.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

BulletWorld::~BulletWorld() {
    for (auto& c : colliders) {
        DropLeaf(*c);
        c->component->record = nullptr;
    }
    for (auto& b : bodies) {
        TakeOut(*b);
        b->component->record = nullptr;
    }
}

// ---- Membership ---------------------------------------------------------------------------------

void BulletWorld::AddBody(Rigidbody& rb) {
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& b = *owned;
    b.component = &rb;
    b.compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
    info.m_friction = FRICTION;
    info.m_restitution = RESTITUTION;
    info.m_linearSleepingThreshold = SLEEP_LINEAR_SPEED;
    info.m_angularSleepingThreshold = SLEEP_ANGULAR_SPEED;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(BODY_RECORD);
    // Gravity is set per body (useGravity); no implicit gyroscopic term, so frozen axes stay still.
    b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    b.mass = -1.0f;
    b.kinematic = rb.isKinematic;
    const Transform& t = rb.GetTransform();
    b.lastPosition = t.Position();
    b.lastRotation = t.Rotation();
    b.body->setWorldTransform(MakePose(b.lastPosition, b.lastRotation));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    ApplyKind(b);
    b.body->setLinearVelocity(ToBt(rb.velocity));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity));
    rb.record = &b;
    bodies.push_back(std::move(owned));
    structureChanged = true;

    // Adopt the colliders below that have no nearer body.
    for (Collider* c : rb.GetSceneObject().GetComponentsInChildren<Collider>()) {
        ColliderRecord* cr = c->record;
        if (!cr || cr->body == &b) continue;
        if (cr->body && cr->body->component->GetTransform().IsChildOf(rb.GetTransform())) continue;
        Detach(*cr);
        Attach(*cr, b);
    }
}

void BulletWorld::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb.record;
    if (!b) return;
    rb.velocity = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity = FromBt(b->body->getAngularVelocity());
    TakeOut(*b);
    rb.record = nullptr;
    std::vector<ColliderRecord*> orphans = b->parts;
    for (ColliderRecord* rider : b->riders) {
        DropLeaf(*rider);
        orphans.push_back(rider);
    }
    for (ColliderRecord* c : orphans) c->body = nullptr;
    std::erase_if(bodies, [b](const auto& owned) { return owned.get() == b; });
    for (ColliderRecord* c : orphans) Resolve(*c);
    structureChanged = true;
}

void BulletWorld::AddCollider(Collider& c, uint64_t id) {
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& rec = *owned;
    rec.component = &c;
    rec.id = id;
    rec.matrix = &matrix;
    SceneState state = ReadState(c);
    rec.layer = state.layer;
    rec.trigger = state.trigger;
    rec.shape = state.shape;
    rec.shapeObject = MakeShape(rec.shape, rec);
    c.record = &rec;
    colliders.push_back(std::move(owned));
    structureChanged = true;
    Resolve(rec);
}

void BulletWorld::RemoveCollider(Collider& c) {
    ColliderRecord* rec = c.record;
    if (!rec) return;
    c.lastBody = rec->body ? rec->body->component : nullptr;
    Detach(*rec);
    c.record = nullptr;
    std::erase_if(colliders, [rec](const auto& owned) { return owned.get() == rec; });
    structureChanged = true;
}

void BulletWorld::Attach(ColliderRecord& c, BodyRecord& b) {
    c.body = &b;
    c.parent = c.component->GetTransform().Parent();
    c.local = LocalPose(c, b);
    if (c.trigger) {
        b.riders.push_back(&c);
        MakeLeaf(c);
        return;
    }
    TakeOut(b);
    b.parts.push_back(&c);
    b.needsRebuild = true;
}

void BulletWorld::Detach(ColliderRecord& c) {
    DropLeaf(c);
    BodyRecord* b = c.body;
    c.body = nullptr;
    if (!b) return;
    if (std::find(b->riders.begin(), b->riders.end(), &c) != b->riders.end()) {
        EraseOne(b->riders, &c);
        return;
    }
    // The compound still points at the part's shape: keep the body out of Bullet until rebuilt.
    TakeOut(*b);
    EraseOne(b->parts, &c);
    b->needsRebuild = true;
}

// Gives a collider without a body its place: part or rider of the nearest body, else static.
// A collider whose object is on its way out waits detached for its own removal.
void BulletWorld::Resolve(ColliderRecord& c) {
    if (IsGoingAway(*c.component)) return;
    if (Rigidbody* rb = FindBody(c.component->GetSceneObject())) {
        Attach(c, *rb->record);
        return;
    }
    c.parent = c.component->GetTransform().Parent();
    MakeLeaf(c);
}

Rigidbody* BulletWorld::FindBody(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (Rigidbody* rb : t->GetSceneObject().GetComponents<Rigidbody>())
            if (rb->record) return rb;
    }
    return nullptr;
}

void BulletWorld::MakeLeaf(ColliderRecord& c) {
    DropLeaf(c);
    c.leaf = std::make_unique<btCollisionObject>();
    c.leaf->setCollisionShape(c.shapeObject.get());
    c.leaf->setUserPointer(&c);
    c.leaf->setUserIndex(COLLIDER_RECORD);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.leaf->setCollisionFlags(flags);
    c.leaf->setFriction(FRICTION);
    c.leaf->setRestitution(RESTITUTION);
    bool awake = c.body && c.body->body->isActive();
    c.leaf->setWorldTransform(c.body ? ObjectPose(*c.body) * c.local : WorldPose(*c.component));
    // A sleeping leaf is only tested against awake objects, as Bullet's own static bodies are.
    c.leaf->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
    world->addCollisionObject(c.leaf.get());
}

void BulletWorld::DropLeaf(ColliderRecord& c) {
    if (!c.leaf) return;
    world->removeCollisionObject(c.leaf.get());
    c.leaf.reset();
}

void BulletWorld::TakeOut(BodyRecord& b) {
    if (!b.inWorld) return;
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// ---- Bodies -------------------------------------------------------------------------------------

void BulletWorld::Rebuild(BodyRecord& b) {
    TakeOut(b);
    // The body's frame sits at the volume-weighted centre of its parts.
    btVector3 weighted(0, 0, 0);
    float total = 0.0f;
    b.layerBits = 0;
    b.touchMask = 0;
    for (ColliderRecord* part : b.parts) {
        float v = std::max(Volume(part->shape), 1e-9f);
        weighted += part->local.getOrigin() * v;
        total += v;
        b.layerBits |= 1u << part->layer;
        b.touchMask |= matrix.Mask(part->layer);
    }
    b.centerOfMass = total > 0 ? weighted / total : btVector3(0, 0, 0);
    auto compound = std::make_unique<btCompoundShape>(b.parts.size() > 8, static_cast<int>(b.parts.size()));
    btTransform toCenter(btQuaternion::getIdentity(), -b.centerOfMass);
    for (ColliderRecord* part : b.parts)
        compound->addChildShape(toCenter * part->local, part->shapeObject.get());
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    if (b.kinematic != b.component->isKinematic) {
        b.kinematic = b.component->isKinematic;
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        ApplyKind(b);
    }
    b.mass = -1.0f;  // inertia follows the new shape
    Teleport(b, b.lastPosition, b.lastRotation);
    world->addRigidBody(b.body.get());
    b.inWorld = true;
    b.needsRebuild = false;
}

void BulletWorld::ApplyKind(BodyRecord& b) {
    int flags = b.body->getCollisionFlags();
    if (b.kinematic) {
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
        b.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->forceActivationState(ACTIVE_TAG);
        b.mass = -1.0f;
    }
}

void BulletWorld::ApplySettings(BodyRecord& b) {
    const Rigidbody& rb = *b.component;
    if (!b.kinematic && rb.mass != b.mass) {
        btVector3 inertia(0, 0, 0);
        if (b.parts.size() == 1) {
            b.parts.front()->shapeObject->calculateLocalInertia(rb.mass, inertia);
        } else if (!b.parts.empty()) {
            b.compound->calculateLocalInertia(rb.mass, inertia);
        } else {
            inertia = btVector3(1, 1, 1) * (0.1f * rb.mass);
        }
        b.body->setMassProps(rb.mass, inertia);
        b.body->updateInertiaTensor();
        b.mass = rb.mass;
    }
    btVector3 g = rb.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0);
    if (b.body->getGravity() != g) b.body->setGravity(g);
    btVector3 factor(rb.freezeRotationX ? 0.0f : 1.0f, rb.freezeRotationY ? 0.0f : 1.0f,
                     rb.freezeRotationZ ? 0.0f : 1.0f);
    if (factor != b.angularFactor) {
        b.body->setAngularFactor(factor);
        b.angularFactor = factor;
    }
}

// ---- Sync ---------------------------------------------------------------------------------------

void BulletWorld::Sync(float stepSeconds) {
    // Colliders first: one that finds a new body joins it before the body is built.
    for (auto& c : colliders) FollowReparenting(*c);
    for (auto& c : colliders) {
        if (!c->body) SyncStatic(*c, stepSeconds > 0);
    }
    for (auto& b : bodies) SyncBody(*b, stepSeconds);
    structureChanged = false;
}

// A collider whose object was moved out from under its body, or that moved to another parent
// while static, looks for its place again.
void BulletWorld::FollowReparenting(ColliderRecord& c) {
    const Transform& t = c.component->GetTransform();
    bool moved = c.body ? !t.IsChildOf(c.body->component->GetTransform()) : t.Parent() != c.parent;
    if (!moved) return;
    Detach(c);
    Resolve(c);
}

void BulletWorld::SyncBody(BodyRecord& b, float stepSeconds) {
    RefreshParts(b);
    RefreshRiders(b);
    if (b.needsRebuild || b.kinematic != b.component->isKinematic) Rebuild(b);
    ApplySettings(b);
    Place(b, stepSeconds);
    if (stepSeconds > 0) ApplyForces(b, stepSeconds);
    PlaceRiders(b);
}

void BulletWorld::RefreshParts(BodyRecord& b) {
    bool moved = false;
    for (size_t i = 0; i < b.parts.size();) {
        ColliderRecord& part = *b.parts[i];
        SceneState state = ReadState(*part.component);
        if (state.trigger) {
            // Now a trigger: it rides along as a leaf of its own.
            TakeOut(b);
            b.parts.erase(b.parts.begin() + static_cast<long>(i));
            Adopt(part, state);
            part.local = LocalPose(part, b);
            b.riders.push_back(&part);
            MakeLeaf(part);
            b.needsRebuild = true;
            continue;
        }
        if (state.layer != part.layer || state.shape != part.shape) {
            TakeOut(b);  // before the compound loses the old shape
            Adopt(part, state);
            b.needsRebuild = true;
        }
        moved |= MovePart(b, i);
        ++i;
    }
    if (moved) b.compound->recalculateLocalAabb();
}

// A part whose object moved within the body; false when nothing changed or a rebuild is due.
bool BulletWorld::MovePart(BodyRecord& b, size_t index) {
    ColliderRecord& part = *b.parts[index];
    btTransform local = LocalPose(part, b);
    if (local == part.local) return false;
    part.local = local;
    if (b.needsRebuild) return false;
    btTransform toCenter(btQuaternion::getIdentity(), -b.centerOfMass);
    b.compound->updateChildTransform(static_cast<int>(index), toCenter * local, false);
    return true;
}

void BulletWorld::RefreshRiders(BodyRecord& b) {
    for (size_t i = 0; i < b.riders.size();) {
        ColliderRecord& rider = *b.riders[i];
        SceneState state = ReadState(*rider.component);
        rider.local = LocalPose(rider, b);
        if (!state.trigger) {
            // Now solid: it becomes a part of the compound.
            DropLeaf(rider);
            b.riders.erase(b.riders.begin() + static_cast<long>(i));
            Adopt(rider, state);
            TakeOut(b);
            b.parts.push_back(&rider);
            b.needsRebuild = true;
            continue;
        }
        if (state.layer != rider.layer || state.shape != rider.shape) {
            DropLeaf(rider);
            Adopt(rider, state);
            MakeLeaf(rider);
        }
        ++i;
    }
}

void BulletWorld::Place(BodyRecord& b, float stepSeconds) {
    Rigidbody& rb = *b.component;
    const Transform& t = rb.GetTransform();
    Vec3 p = t.Position();
    Quat q = t.Rotation();
    if (p != b.lastPosition || q != b.lastRotation) {
        Teleport(b, p, q);
        b.lastPosition = p;
        b.lastRotation = q;
    }
    b.movedByTarget = false;
    if (stepSeconds <= 0 || !rb.pendingMove) return;
    btTransform target = BodyPose(b, *rb.pendingMove, q);
    rb.pendingMove.reset();
    if (b.kinematic) {
        // The step turns the way from the last pose into velocity, which is what pushes.
        b.body->setWorldTransform(target);
    } else {
        b.body->setCenterOfMassTransform(target);
        b.body->activate(true);
    }
    b.movedByTarget = true;
}

void BulletWorld::Teleport(BodyRecord& b, Vec3 position, Quat rotation) {
    btTransform pose = BodyPose(b, position, rotation);
    if (b.kinematic) {
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
    } else {
        b.body->setCenterOfMassTransform(pose);
        b.body->activate(true);
    }
    if (b.inWorld) world->updateSingleAabb(b.body.get());
}

void BulletWorld::ApplyForces(BodyRecord& b, float dt) {
    Rigidbody& rb = *b.component;
    Vec3 dv = rb.pendingVelocityChange + rb.pendingAcceleration * dt;
    rb.pendingVelocityChange = {};
    rb.pendingAcceleration = {};
    if (b.kinematic) return;
    btVector3 v = b.body->getLinearVelocity();
    if (dv != Vec3{}) {
        v += ToBt(dv);
        b.body->activate(true);
    }
    if (!b.body->isActive()) return;
    v *= 1.0f / (1.0f + std::max(rb.drag, 0.0f) * dt);
    btVector3 w = b.body->getAngularVelocity() * (1.0f / (1.0f + std::max(rb.angularDrag, 0.0f) * dt));
    b.body->setLinearVelocity(v);
    b.body->setAngularVelocity(w * b.angularFactor);
}

void BulletWorld::PlaceRiders(BodyRecord& b) {
    if (b.riders.empty()) return;
    btTransform objectPose = ObjectPose(b);
    int state = b.body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING;
    for (ColliderRecord* rider : b.riders) {
        rider->leaf->setWorldTransform(objectPose * rider->local);
        rider->leaf->forceActivationState(state);
        world->updateSingleAabb(rider->leaf.get());
    }
}

void BulletWorld::SyncStatic(ColliderRecord& c, bool stepping) {
    if (!c.leaf) {
        Resolve(c);  // detached while its body left; its object stayed after all
        return;
    }
    SceneState state = ReadState(*c.component);
    if (state.trigger != c.trigger || state.layer != c.layer || state.shape != c.shape) {
        DropLeaf(c);
        Adopt(c, state);
        MakeLeaf(c);
        return;
    }
    btTransform pose = WorldPose(*c.component);
    if (!(pose == c.leaf->getWorldTransform())) {
        c.leaf->setWorldTransform(pose);
        world->updateSingleAabb(c.leaf.get());
        if (!c.trigger) WakeTouching(*c.leaf);
        c.movedSinceStep = true;
    }
    // Awake for the step after it moved, so it is tested against sleeping bodies too (a moving
    // sensor leaves them) without waking them; asleep again once it stands still.
    c.leaf->forceActivationState(c.movedSinceStep ? ACTIVE_TAG : ISLAND_SLEEPING);
    if (stepping) c.movedSinceStep = false;
}

// Bodies resting on a static collider that moves must notice it.
void BulletWorld::WakeTouching(const btCollisionObject& object) {
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == &object) other = m->getBody1();
        if (m->getBody1() == &object) other = m->getBody0();
        if (other && other->getUserIndex() == BODY_RECORD)
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

// ---- Step ---------------------------------------------------------------------------------------

void BulletWorld::Step(float seconds) {
    wasAwake.resize(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) wasAwake[i] = bodies[i]->body->isActive();
    // No sub-stepping and no interpolation: exactly one step of the fixed length.
    world->stepSimulation(seconds, 0, seconds);
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyRecord& b = *bodies[i];
        if (!b.inWorld) continue;
        bool moved = b.kinematic ? b.movedByTarget : (wasAwake[i] || b.body->isActive());
        if (moved) WriteBack(b);
    }
    aabbsStale = true;
}

void BulletWorld::WriteBack(BodyRecord& b) {
    btTransform pose = ObjectPose(b);
    Transform& t = b.component->GetTransform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // Read back: a parent's transform rounds what a child is given.
    b.lastPosition = t.Position();
    b.lastRotation = t.Rotation();
}

void BulletWorld::Refilter() {
    for (auto& c : colliders) {
        if (c->leaf) MakeLeaf(*c);
    }
    for (auto& b : bodies) {
        TakeOut(*b);
        b->needsRebuild = true;
    }
    structureChanged = true;
}

// ---- Queries ------------------------------------------------------------------------------------

bool BulletWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool withTriggers,
                          RaycastHit& hit) {
    Vec3 dir = ray.direction.Normalized();
    if (dir == Vec3{} || !(maxDistance > 0) || colliders.empty()) return false;
    if (aabbsStale) {
        world->updateAabbs();
        aabbsStale = false;
    }
    // An endless ray ends just past the farthest corner of the world, which keeps the hit fraction
    // precise (a fraction of 1e9 units is not).
    btVector3 lo, hi;
    broadphase->getBroadphaseAabb(lo, hi);
    btVector3 origin = ToBt(ray.origin);
    btVector3 reach = (origin - lo).absolute();
    reach.setMax((hi - origin).absolute());
    float length = std::min(maxDistance, reach.length() + 1.0f);
    btVector3 to = origin + ToBt(dir) * length;
    NearestRayHit callback(layerMask, withTriggers);
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world->rayTest(origin, to, callback);
    if (!callback.hit) return false;
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = FromBt(callback.normal.normalized());
    hit.collider = callback.hit->component;
    hit.rigidbody = callback.hit->body ? callback.hit->body->component : nullptr;
    return true;
}

ColliderRecord* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == COLLIDER_RECORD)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != BODY_RECORD) return nullptr;
    const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
    if (childIndex < 0 || childIndex >= static_cast<int>(b->parts.size())) return nullptr;
    return b->parts[static_cast<size_t>(childIndex)];
}

size_t BulletWorld::SleepingBodyCount() const {
    size_t n = 0;
    for (const auto& b : bodies)
        if (b->inWorld && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING) ++n;
    return n;
}

// ---- Poses --------------------------------------------------------------------------------------

// The collider's pose in the body object's frame, composed down the hierarchy rather than taken
// from world poses, so it does not shift by rounding while the body moves.
btTransform BulletWorld::LocalPose(const ColliderRecord& c, const BodyRecord& b) const {
    const Transform* bodyTransform = &b.component->GetTransform();
    Vec3 p = c.component->center;
    Quat r = Quat::Identity();
    for (const Transform* t = &c.component->GetTransform(); t && t != bodyTransform; t = t->Parent()) {
        p = t->LocalRotation() * Vec3::Scale(t->LocalScale(), p) + t->LocalPosition();
        r = t->LocalRotation() * r;
    }
    p = Vec3::Scale(bodyTransform->LossyScale(), p);
    return MakePose(p, r.Normalized());
}

btTransform BulletWorld::ObjectPose(const BodyRecord& b) const {
    return b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b.centerOfMass);
}

btTransform BulletWorld::BodyPose(const BodyRecord& b, Vec3 position, Quat rotation) const {
    return MakePose(position, rotation) * btTransform(btQuaternion::getIdentity(), b.centerOfMass);
}

}  // namespace engine::physics_internal
