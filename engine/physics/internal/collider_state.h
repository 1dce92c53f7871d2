// A collider's scene state as Bullet takes it: layer, trigger flag, scaled shape and pose.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"
#include "engine/physics/internal/records.h"

namespace engine::physics_internal {

struct SceneState {
    int layer = 0;
    bool trigger = false;
    ColliderShape shape;
};

SceneState ReadState(const Collider& c);
btTransform WorldPose(const Collider& c);
// Takes the scene's layer, trigger flag and size; the old shape must be out of Bullet already.
void Adopt(ColliderRecord& c, const SceneState& state);
// Destroyed, or on an object that is inactive or destroyed.
bool IsGoingAway(const Collider& c);

}  // namespace engine::physics_internal
