/*
 * Recovers the engine's record behind a Bullet object. The user index is checked first because it
 * alone tells which type the untyped user pointer may be cast to.
 */
#include "engine/physics/internal/object_view.h"

#include "engine/physics/collision_matrix.h"

namespace engine::physics_internal {

ObjectView ViewOf(const btCollisionObject& object) {
    ObjectView view;
    if (object.getUserIndex() == COLLIDER_RECORD) {
        const auto* c = static_cast<const ColliderRecord*>(object.getUserPointer());
        view.body = c->body;
        view.layerBits = 1u << c->layer;
        view.touchMask = c->matrix->Mask(c->layer);
        view.trigger = c->trigger;
    } else if (object.getUserIndex() == BODY_RECORD) {
        const auto* b = static_cast<const BodyRecord*>(object.getUserPointer());
        view.body = b;
        view.layerBits = b->layerBits;
        view.touchMask = b->touchMask;
    }
    // An object with neither index keeps the defaults: no body and both masks zero, so it matches
    // no layer.
    return view;
}

}  // namespace engine::physics_internal
