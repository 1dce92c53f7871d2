/*
 * Turns the local offset into a world x-y centre, and registers the collider with the PhysicsWorld
 * system when enabled and unregisters it when disabled.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

Vec2 Collider2D::WorldCenter() const {
    Vec3 p = GetTransform().TransformPoint({offset.x, offset.y, 0.0f});
    return {p.x, p.y};
}

void Collider2D::OnEnable() {
    Engine::Get().GetSystem<PhysicsWorld>().AddCollider2D(*this);
}

void Collider2D::OnDisable() {
    Engine::Get().GetSystem<PhysicsWorld>().RemoveCollider2D(*this);
}

}  // namespace engine
