/*
 * Reads a collider's scene settings in the form its Bullet record stores, and copies them into
 * that record when they change.
 */
#include "engine/physics/internal/collider_state.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/bullet_shapes.h"

namespace engine::physics_internal {

SceneState ReadState(const Collider& c) {
    return {CollisionMatrix::Index(c.Layer()), c.isTrigger, c.ScaledShape(c.GetTransform().LossyScale())};
}

// The pose holds position and rotation only; scale reaches Bullet through the scaled shape from
// ReadState.
btTransform WorldPose(const Collider& c) {
    const Transform& t = c.GetTransform();
    return MakePose(t.TransformPoint(c.center), t.Rotation());
}

void Adopt(ColliderRecord& c, const SceneState& state) {
    c.trigger = state.trigger;
    c.layer = state.layer;
    // An equal shape keeps its Bullet object, so leaves and compounds pointing at it stay valid.
    if (state.shape == c.shape) return;
    c.shape = state.shape;
    c.shapeObject = MakeShape(c.shape, c);
}

bool IsGoingAway(const Collider& c) {
    const SceneObject& o = c.GetSceneObject();
    return c.IsDestroyed() || o.IsDestroyed() || !o.ActiveInHierarchy();
}

}  // namespace engine::physics_internal
