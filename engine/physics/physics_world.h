// The physics world of one engine: owns the Bullet world, steps it at each fixed step and sends
// the contact events (Engine::Get().GetSystem<PhysicsWorld>()).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_settings.h"

namespace engine {

class Collider;
class Collider2D;
class Rigidbody;
namespace physics_internal {
class BulletWorld;
class ContactTracker;
class Overlap2D;
}  // namespace physics_internal

// Each fixed step: bring Bullet up to date with the scene (moved transforms, changed colliders and
// settings, MovePosition targets, forces), step it once by exactly the fixed step, write dynamic
// bodies back to their transforms, then send the contact events (contact_listener.h). Everything
// runs in a fixed order (registration order, then collider ids), so equal inputs give equal runs.
class PhysicsWorld final : public EngineSystem {
public:
    // Reads settings/physics.json of the running engine's assets (throws DataError when it is bad).
    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnPhysicsStep(float fixedDelta) override;
    void OnDestroyBatchBegin() override;
    void OnDestroyBatchEnd() override;

    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                 RaycastHit& hit);
    void SyncTransforms();

    const CollisionMatrix& Matrix() const { return settings.matrix; }
    void SetLayerCollision(int layerA, int layerB, bool collide);
    Vec3 Gravity() const { return settings.gravity; }
    void SetGravity(Vec3 gravity);

    size_t BodyCount() const;
    size_t SleepingBodyCount() const;
    size_t ColliderCount() const;

    // Called by the components as they enter and leave the world.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // A destroyed body or collider: what it kept for coming back goes (also when the world
    // has gone first, at shutdown).
    static void Forget(Rigidbody& body);
    static void Forget(Collider& collider);
    void AddCollider2D(Collider2D& collider);
    void RemoveCollider2D(Collider2D& collider);

private:
    static physics_internal::BulletWorld* CurrentBullet();
    void SyncForQuery();
    void Deliver2D(const std::vector<std::pair<Collider2D*, Collider2D*>>& enters);

    PhysicsSettings settings;
    uint64_t nextColliderId = 1;
    uint64_t lastQuerySyncFrame = UINT64_MAX;
    std::unique_ptr<physics_internal::BulletWorld> bullet;
    std::unique_ptr<physics_internal::ContactTracker> contacts;
    std::unique_ptr<physics_internal::Overlap2D> overlaps2D;
};

}  // namespace engine
