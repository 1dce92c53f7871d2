// The Bullet side of the physics world: one Bullet object per body (a compound of its solid
// colliders) and per static or trigger collider, kept in step with the scene.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/physics/internal/records.h"
#include "engine/physics/physics.h"

namespace engine {
class Collider;
class CollisionMatrix;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace engine::physics_internal {

// Why the layout: Bullet wants one rigid body per body, so a body's solid colliders become the
// children of one compound shape, and a contact names the child through the manifold point's
// index. Triggers cannot be children (Bullet decides contact response per object, not per child),
// so every trigger and every static collider is an object of its own; a body's triggers are
// re-placed on the body before each step. Which pairs meet is decided twice: by the broadphase
// filter per object (no body on either side, same body, layers, solid pairs without a dynamic
// body) and per compound child by the layers of the two colliders.
//
// Changes that alter pairs (layer, trigger flag, size, kinematic flag, parts) take the object out
// of the broadphase and back in, so no stale contact survives them. Structure changes on bodies
// and new static leaves are applied lazily by Sync, which always runs before a step and before a
// query.
class BulletWorld {
public:
    BulletWorld(const CollisionMatrix& matrix, Vec3 gravity);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider, uint64_t id);
    void RemoveCollider(Collider& collider);
    // Drops the record a destroyed component kept while out of the world (`world` may be none).
    static void Forget(Rigidbody& body, BulletWorld* world);
    static void Forget(Collider& collider, BulletWorld* world);
    // Between these, static leaves that leave the world (a scene's objects destroyed together)
    // stay in Bullet until the end or until anything reads Bullet, then go in bulk. Their records
    // and Bullet objects are kept alive until then.
    void BeginBatch();
    void EndBatch();

    // Brings Bullet up to date with the scene: moved transforms, changed colliders and settings.
    // With a step to follow (stepSeconds > 0) MovePosition targets, forces and drag apply too.
    void Sync(float stepSeconds);
    // One step of exactly `seconds`, then the moved bodies written back to their transforms.
    void Step(float seconds);
    // After a change of the collision matrix.
    void Refilter();
    void SetGravity(Vec3 value) { gravity = value; }

    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool withTriggers, RaycastHit& hit);
    // Bodies or colliders came or went since the last Sync.
    bool StructureChanged() const { return structureChanged; }

    btCollisionDispatcher& Dispatcher() { return *dispatcher; }
    // The collider behind a Bullet object of this world; `childIndex` picks a body's part.
    static ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex);

    size_t BodyCount() const { return bodies.size(); }
    size_t SleepingBodyCount() const;
    size_t ColliderCount() const { return colliders.size(); }

private:
    void Attach(ColliderRecord& collider, BodyRecord& body);
    void Detach(ColliderRecord& collider);
    void Resolve(ColliderRecord& collider);
    void MakeLeaf(ColliderRecord& collider);
    void DropLeaf(ColliderRecord& collider);
    void AddPendingLeaves();
    void RemoveLeaving();
    void WakeTouchingLeaving();
    void TakeOut(BodyRecord& body);
    void Rebuild(BodyRecord& body);
    void EmptyCompound(BodyRecord& body);
    void ApplyKind(BodyRecord& body);
    void ApplySettings(BodyRecord& body);

    void FollowReparenting(ColliderRecord& collider);
    void SyncBody(BodyRecord& body, float stepSeconds);
    void RefreshParts(BodyRecord& body);
    bool MovePart(BodyRecord& body, size_t index);
    void RefreshRiders(BodyRecord& body);
    void Place(BodyRecord& body, float stepSeconds);
    void Teleport(BodyRecord& body, Vec3 position, Quat rotation);
    void ApplyForces(BodyRecord& body, float stepSeconds);
    void PlaceRiders(BodyRecord& body);
    void SyncStatic(ColliderRecord& collider, bool stepping);
    void WakeTouching(const btCollisionObject& object);
    void WriteBack(BodyRecord& body);

    btTransform LocalPose(const ColliderRecord& collider, const BodyRecord& body) const;
    btTransform ObjectPose(const BodyRecord& body) const;
    btTransform BodyPose(const BodyRecord& body, Vec3 position, Quat rotation) const;
    static Rigidbody* FindBody(const SceneObject& object);

    const CollisionMatrix& matrix;
    Vec3 gravity;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    // In the order they entered the world, which fixes the order of everything done with them.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    // Static leaves made since the last Sync (a scene load's), added to Bullet in one batch.
    std::vector<ColliderRecord*> pendingLeaves;
    std::vector<btCollisionObject*> arriving;  // their Bullet objects, as they go in
    // The batch: leaves to take out of Bullet, and records of destroyed components holding them.
    bool batching = false;
    std::vector<btCollisionObject*> leaving;
    std::vector<std::unique_ptr<ColliderRecord>> doomed;
    bool structureChanged = false;
    bool aabbsStale = false;               // bodies moved by a step since the broadphase last saw them
    std::vector<char> wasAwake;            // per body before a step; kept so a step allocates nothing
    std::vector<ColliderRecord*> orphans;  // colliders of a body leaving the world
    // Records parked on components by this world: the lists keep room for them to come back.
    size_t parkedBodies = 0;
    size_t parkedColliders = 0;
};

}  // namespace engine::physics_internal
