// What the world keeps for each collider and body in it. The records are owned by BulletWorld; a
// component points at its record while it is in the world, and Bullet objects point back at their
// record through their user pointer, the user index telling which kind it is.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/core/recycled_memory.h"
#include "engine/physics/collider.h"

namespace engine {
class CollisionMatrix;
class Rigidbody;
}  // namespace engine

namespace engine::physics_internal {

struct BodyRecord;
struct ColliderRecord;
class BulletWorld;

enum RecordKind : int { COLLIDER_RECORD = 1, BODY_RECORD = 2 };

// Records come from recycled memory: pooled objects made inactive enter the world for the first
// time mid-level, when their pool first hands them out.
using RecordList = std::vector<ColliderRecord*, RecycledAllocator<ColliderRecord*>>;

struct ColliderRecord : Recycled {
    Collider* component = nullptr;
    uint64_t id = 0;  // fresh for each stay in the world, so a re-enabled collider exits and re-enters
    const CollisionMatrix* matrix = nullptr;
    size_t slot = 0;  // place in the world's collider list, for removal in O(1)

    // As last read from the scene and built into Bullet.
    int layer = 0;
    bool trigger = false;
    ColliderShape shape;
    std::unique_ptr<btCollisionShape> shapeObject;

    // Static and trigger colliders are objects of their own in the world ("leaves"); a solid
    // collider of a body is a child of the body's compound shape instead, so the body gets one
    // Bullet object whatever the number of its colliders.
    // Made once and kept while out of the world (a part, or the collider disabled), so coming back
    // allocates nothing.
    std::unique_ptr<btCollisionObject> leaf;
    bool leafInWorld = false;
    BodyRecord* body = nullptr;
    btTransform local = btTransform::getIdentity();  // pose in the body object's frame (world units)
    const Transform* parent = nullptr;               // the object's parent when its place was found
    bool movedSinceStep = false;                     // a static leaf moved since the last step
    // A static leaf made since the last Sync waits here for Bullet, in the world's pending list.
    static constexpr size_t NOT_PENDING = SIZE_MAX;
    size_t pendingSlot = NOT_PENDING;
    // Out of the scene but its leaf still in Bullet, waiting for a batch's removal in bulk.
    bool leavingInBulk = false;
    const BulletWorld* parkedBy = nullptr;  // while parked on its disabled component
};

struct BodyRecord : Recycled {
    Rigidbody* component = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    RecordList parts;                 // solid colliders, in compound child order
    RecordList riders;                // trigger colliders that move with the body
    btVector3 centerOfMass{0, 0, 0};  // from the object's origin, along the object's axes
    uint32_t layerBits = 0;           // layers of the parts
    uint32_t touchMask = 0;           // layers the parts touch
    bool inWorld = false;
    bool needsRebuild = true;               // parts or kinematic flag changed since the last build
    bool movedByTarget = false;             // a MovePosition was applied in this step
    const BulletWorld* parkedBy = nullptr;  // while parked on its disabled component

    // As applied to Bullet.
    bool kinematic = false;
    float mass = 0;
    bool gravity = true;
    btVector3 angularFactor{1, 1, 1};

    // The object's pose as last written or seen, to tell a moved transform from our own writes.
    Vec3 lastPosition;
    Quat lastRotation;
};

}  // namespace engine::physics_internal
