/*
 * Turns edge lengths into scaled half extents; the absolute values keep them non-negative when a
 * scale mirrors the object.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

namespace engine {

ColliderShape BoxCollider::ScaledShape(Vec3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                         std::fabs(size.z * scale.z) * 0.5f};
    return shape;
}

}  // namespace engine
