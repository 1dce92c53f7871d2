// Collider shapes as Bullet shapes, and their volumes for a body's mass split.
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/records.h"

namespace engine::physics_internal {

// The shape tagged with its owner, so compound callbacks find the collider of a child.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, ColliderRecord& owner);
float Volume(const ColliderShape& s);

}  // namespace engine::physics_internal
