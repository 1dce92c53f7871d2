/*
 * Ties a collider's enable, disable and destroy hooks to the physics world, which adds, removes or
 * forgets it.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/internal/records.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const {
    // While a record exists its body decides, even when that means null; lastBody answers only
    // without one.
    if (record) return record->body ? record->body->component : nullptr;
    return lastBody.Get();
}

void Collider::OnEnable() {
    Engine::Get().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    Engine::Get().GetSystem<PhysicsWorld>().RemoveCollider(*this);
}

void Collider::OnDestroy() {
    PhysicsWorld::Forget(*this);
}

}  // namespace engine
