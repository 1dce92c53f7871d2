// Keeping the Bullet world in step with the scene: bodies, riders and statics before a step, poses
// written back after it.
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/collider_state.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_internal {

// ---- Sync ---------------------------------------------------------------------------------------

void BulletWorld::Sync(float stepSeconds) {
    RemoveLeaving();
    // Colliders first: one that finds a new body joins it before the body is built.
    for (auto& c : colliders) FollowReparenting(*c);
    for (auto& c : colliders) {
        if (!c->body) SyncStatic(*c, stepSeconds > 0);
    }
    AddPendingLeaves();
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
    if (!c.leafInWorld) {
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
        if (c.pendingSlot == ColliderRecord::NOT_PENDING) world->updateSingleAabb(c.leaf.get());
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
    RemoveLeaving();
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
        if (c->leafInWorld) MakeLeaf(*c);
    }
    for (auto& b : bodies) {
        TakeOut(*b);
        b->needsRebuild = true;
    }
    structureChanged = true;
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
