// Putting many static objects into a Bullet world at once (a scene loading) straight into the
// broadphase's tree of objects at rest.
#pragma once

#include <span>

class btCollisionWorld;
class btCollisionObject;
struct btDbvtBroadphase;

namespace engine::physics_internal {

// Leaves Bullet as adding each object with addCollisionObject (filter `group` and `mask`), in the
// given order, and two collision passes after would: every object in the world's list, its proxy
// in the tree of objects at rest and its pairs made. Bullet puts a new proxy in the tree of moving
// objects and moves it when it has kept still for two passes: three tree walks instead of one.
void AddObjectsAtRest(btCollisionWorld& world, btDbvtBroadphase& broadphase,
                      std::span<btCollisionObject* const> objects, int group, int mask);

}  // namespace engine::physics_internal
