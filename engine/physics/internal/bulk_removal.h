// Taking many static objects out of a Bullet world at once (a scene unloading), in time linear in
// what goes and what stays rather than a walk up the broadphase tree per object.
#pragma once

#include <span>

class btCollisionWorld;
class btCollisionObject;
struct btDbvtBroadphase;

namespace engine::physics_internal {

// Leaves Bullet as if each object had been removed with removeCollisionObject, in the given
// order: their pairs and contact manifolds go, the broadphase trees keep the same shape over the
// objects that stay. The objects must be in `world`, whose broadphase is `broadphase`, and must
// not be rigid bodies.
void RemoveObjectsInBulk(btCollisionWorld& world, btDbvtBroadphase& broadphase,
                         std::span<btCollisionObject* const> objects);

}  // namespace engine::physics_internal
