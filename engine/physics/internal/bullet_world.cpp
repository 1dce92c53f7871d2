#include "engine/physics/internal/bullet_world.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/internal/bulk_insertion.h"
#include "engine/physics/internal/bulk_removal.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/bullet_shapes.h"
#include "engine/physics/internal/collider_state.h"
#include "engine/physics/internal/object_view.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_internal {

namespace {

constexpr float FRICTION = 0.6f;
constexpr size_t ORPHANS_RESERVED = 16;
constexpr float RESTITUTION = 0.0f;
// A body below these speeds for two seconds falls asleep. Bullet's own defaults (0.8 and 1.0) stop
// slow rollers; much lower never lets a rolling ball sleep, as its contact jitters at about 0.2.
constexpr float SLEEP_LINEAR_SPEED = 0.25f;
constexpr float SLEEP_ANGULAR_SPEED = 0.25f;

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

// A fixed bijective scramble (splitmix64's finaliser): the same order in every run, no ties.
uint64_t Scrambled(uint64_t id) {
    id = (id ^ (id >> 30)) * 0xbf58476d1ce4e5b9ull;
    id = (id ^ (id >> 27)) * 0x94d049bb133111ebull;
    return id ^ (id >> 31);
}

// Back to an empty compound whose storage stays; its bounds start empty again, for the next
// children to extend.
void RemoveChildren(btCompoundShape& compound) {
    for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) compound.removeChildShapeByIndex(i);
    compound.recalculateLocalAabb();
}

void KeepStorage(BodyRecord& from, BodyRecord& to) {
    to.body = std::move(from.body);
    to.compound = std::move(from.compound);
    if (to.compound) RemoveChildren(*to.compound);  // their shapes may be gone
    to.parts = std::move(from.parts);
    to.parts.clear();
    to.riders = std::move(from.riders);
    to.riders.clear();
}

void KeepStorage(ColliderRecord& from, ColliderRecord& to) {
    to.shape = from.shape;
    to.shapeObject = std::move(from.shapeObject);
    to.leaf = std::move(from.leaf);
}

// A record left behind by the component's last stay in a world, emptied of that stay but keeping the
// Bullet objects and storage it owns; else a new one.
template <class Record>
std::unique_ptr<Record> TakeParked(std::unique_ptr<Record>& parked) {
    if (!parked) return std::make_unique<Record>();
    std::unique_ptr<Record> record = std::move(parked);
    Record fresh;
    KeepStorage(*record, fresh);
    *record = std::move(fresh);
    return record;
}

// Room for one more and for every record parked on a component, which may come back at any time:
// a pool handing out its objects mid-level then allocates nothing. Grows by doubling, as push_back.
template <class List>
void GrowFor(List& list, size_t parked) {
    size_t needed = list.size() + 1 + parked;
    if (list.capacity() < needed) list.reserve(std::max(needed, 2 * list.capacity()));
}

// A fresh object in the memory of the last one, as Bullet keeps no pointer to an object out of its
// world.
template <class T, class... Args>
void Renew(std::unique_ptr<T>& object, Args&&... args) {
    if (!object) {
        object = std::make_unique<T>(std::forward<Args>(args)...);
        return;
    }
    std::destroy_at(object.get());
    std::construct_at(object.get(), std::forward<Args>(args)...);
}

template <class List, class T>
void EraseOne(List& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

BulletWorld::BulletWorld(const CollisionMatrix& collisionMatrix, Vec3 worldGravity)
    : matrix(collisionMatrix), gravity(worldGravity) {
    orphans.reserve(ORPHANS_RESERVED);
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
    RemoveLeaving();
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
    if (rb.parked && rb.parked->parkedBy == this) --parkedBodies;
    std::unique_ptr<BodyRecord> owned = TakeParked(rb.parked);
    BodyRecord& b = *owned;
    b.component = &rb;
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
    info.m_friction = FRICTION;
    info.m_restitution = RESTITUTION;
    info.m_linearSleepingThreshold = SLEEP_LINEAR_SPEED;
    info.m_angularSleepingThreshold = SLEEP_ANGULAR_SPEED;
    Renew(b.body, info);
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
    GrowFor(bodies, parkedBodies);
    bodies.push_back(std::move(owned));
    wasAwake.reserve(bodies.capacity());  // here, so the next step does not grow it
    structureChanged = true;

    // Adopt the colliders below that have no nearer body.
    rb.GetSceneObject().VisitTree(false, [this, &b, &rb](const SceneObject& o) {
        o.ForEachComponent<Collider>([this, &b, &rb](Collider& c) {
            ColliderRecord* cr = c.record;
            if (!cr || cr->body == &b) return;
            if (cr->body && cr->body->component->GetTransform().IsChildOf(rb.GetTransform())) return;
            Detach(*cr);
            Attach(*cr, b);
        });
    });
}

void BulletWorld::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb.record;
    if (!b) return;
    rb.velocity = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity = FromBt(b->body->getAngularVelocity());
    TakeOut(*b);
    rb.record = nullptr;
    orphans.assign(b->parts.begin(), b->parts.end());
    for (ColliderRecord* rider : b->riders) {
        DropLeaf(*rider);
        orphans.push_back(rider);
    }
    for (ColliderRecord* c : orphans) c->body = nullptr;
    auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& owned) { return owned.get() == b; });
    rb.parked = std::move(*it);
    rb.parked->parkedBy = this;
    bodies.erase(it);
    ++parkedBodies;
    for (ColliderRecord* c : orphans) Resolve(*c);
    structureChanged = true;
}

void BulletWorld::AddCollider(Collider& c, uint64_t id) {
    if (c.parked && c.parked->leavingInBulk) RemoveLeaving();  // its leaf is about to be reused
    if (c.parked && c.parked->parkedBy == this) --parkedColliders;
    std::unique_ptr<ColliderRecord> owned = TakeParked(c.parked);
    ColliderRecord& rec = *owned;
    rec.component = &c;
    rec.id = id;
    rec.matrix = &matrix;
    SceneState state = ReadState(c);
    rec.layer = state.layer;
    rec.trigger = state.trigger;
    if (!rec.shapeObject || rec.shape != state.shape) {
        rec.shape = state.shape;
        rec.shapeObject = MakeShape(rec.shape, rec);
    }
    c.record = &rec;
    rec.slot = colliders.size();
    GrowFor(colliders, parkedColliders);
    colliders.push_back(std::move(owned));
    structureChanged = true;
    Resolve(rec);
}

void BulletWorld::RemoveCollider(Collider& c) {
    ColliderRecord* rec = c.record;
    if (!rec) return;
    c.lastBody = rec->body ? rec->body->component : nullptr;
    // Bodies resting on it would sleep on in the air.
    bool holdsBodies =
        !rec->body && !rec->trigger && rec->leafInWorld && rec->pendingSlot == ColliderRecord::NOT_PENDING;
    if (holdsBodies && !batching) WakeTouching(*rec->leaf);
    Detach(*rec);
    c.record = nullptr;
    // The last record takes the freed place: the list's order means nothing.
    size_t slot = rec->slot;
    c.parked = std::move(colliders[slot]);
    c.parked->parkedBy = this;
    if (slot + 1 < colliders.size()) {
        colliders[slot] = std::move(colliders.back());
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
    ++parkedColliders;
    structureChanged = true;
}

void BulletWorld::Forget(Rigidbody& rb, BulletWorld* world) {
    if (world && rb.parked && rb.parked->parkedBy == world) --world->parkedBodies;
    rb.parked.reset();
}

void BulletWorld::Forget(Collider& c, BulletWorld* world) {
    if (!world || !c.parked || c.parked->parkedBy != world) {
        c.parked.reset();
        return;
    }
    --world->parkedColliders;
    // Its leaf is still in Bullet until the batch ends.
    if (c.parked->leavingInBulk) world->doomed.push_back(std::move(c.parked));
    c.parked.reset();
}

void BulletWorld::BeginBatch() {
    batching = true;
}

void BulletWorld::EndBatch() {
    RemoveLeaving();
    batching = false;
}

// Bullet then is as if each leaf had left on its own, in the order they left.
void BulletWorld::RemoveLeaving() {
    if (leaving.empty()) return;
    WakeTouchingLeaving();
    RemoveObjectsInBulk(*world, *broadphase, leaving);
    for (btCollisionObject* object : leaving)
        static_cast<ColliderRecord*>(object->getUserPointer())->leavingInBulk = false;
    leaving.clear();
    doomed.clear();
}

// As WakeTouching for each solid leaf leaving, in one pass over the contacts.
void BulletWorld::WakeTouchingLeaving() {
    auto solidLeaving = [](const btCollisionObject* o) {
        if (o->getUserIndex() != COLLIDER_RECORD) return false;
        const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
        return c->leavingInBulk && !c->trigger;
    };
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (b->getUserIndex() == BODY_RECORD && solidLeaving(a))
            const_cast<btCollisionObject*>(b)->activate(true);
        if (a->getUserIndex() == BODY_RECORD && solidLeaving(b))
            const_cast<btCollisionObject*>(a)->activate(true);
    }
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
    Rigidbody* found = nullptr;
    for (const Transform* t = &object.GetTransform(); t && !found; t = t->Parent()) {
        t->GetSceneObject().ForEachComponent<Rigidbody>([&found](Rigidbody& rb) {
            if (!found && rb.record) found = &rb;
        });
    }
    return found;
}

void BulletWorld::MakeLeaf(ColliderRecord& c) {
    DropLeaf(c);
    if (c.leavingInBulk) RemoveLeaving();  // the leaf is renewed below
    Renew(c.leaf);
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
    c.leafInWorld = true;
    if (c.body) {
        world->addCollisionObject(c.leaf.get());
        return;
    }
    c.pendingSlot = pendingLeaves.size();
    pendingLeaves.push_back(&c);
    structureChanged = true;
}

void BulletWorld::DropLeaf(ColliderRecord& c) {
    if (!c.leafInWorld) return;
    if (c.pendingSlot == ColliderRecord::NOT_PENDING && batching && !c.body) {
        leaving.push_back(c.leaf.get());
        c.leavingInBulk = true;
    } else if (c.pendingSlot == ColliderRecord::NOT_PENDING) {
        world->removeCollisionObject(c.leaf.get());
    } else {
        pendingLeaves[c.pendingSlot] = pendingLeaves.back();
        pendingLeaves[c.pendingSlot]->pendingSlot = c.pendingSlot;
        pendingLeaves.pop_back();
        c.pendingSlot = ColliderRecord::NOT_PENDING;
    }
    c.leafInWorld = false;
}

// Bullet's tree puts a new leaf beside the nearest one on its way down, so leaves that come in
// spatial order (a level's rows of props) grow a chain hundreds deep that every insert walks.
// In a scrambled order the first leaves span the scene and the tree stays shallow. They go
// straight into the tree of objects at rest, where Bullet would move them after two steps.
void BulletWorld::AddPendingLeaves() {
    std::sort(
        pendingLeaves.begin(), pendingLeaves.end(),
        [](const ColliderRecord* a, const ColliderRecord* b) { return Scrambled(a->id) < Scrambled(b->id); });
    arriving.clear();
    for (ColliderRecord* c : pendingLeaves) {
        c->pendingSlot = ColliderRecord::NOT_PENDING;
        arriving.push_back(c->leaf.get());
    }
    pendingLeaves.clear();
    // The filter of a static object in a dynamics world; PairFilter decides pairs anyway.
    AddObjectsAtRest(*world, *broadphase, arriving, btBroadphaseProxy::StaticFilter,
                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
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
    EmptyCompound(b);
    btTransform toCenter(btQuaternion::getIdentity(), -b.centerOfMass);
    for (ColliderRecord* part : b.parts)
        b.compound->addChildShape(toCenter * part->local, part->shapeObject.get());
    b.body->setCollisionShape(b.compound.get());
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

// The compound is emptied rather than made anew, so a rebuild keeps its storage; a tree speeds up
// bodies of many parts, and a change either way needs a new compound.
void BulletWorld::EmptyCompound(BodyRecord& b) {
    bool wantsTree = b.parts.size() > 8;
    if (!b.compound || (b.compound->getDynamicAabbTree() != nullptr) != wantsTree) {
        b.compound = std::make_unique<btCompoundShape>(wantsTree, static_cast<int>(b.parts.size()));
        return;
    }
    RemoveChildren(*b.compound);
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

}  // namespace engine::physics_internal
