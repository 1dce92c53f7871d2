/*
 * Scales a capsule along its chosen axis, keeping the height at least the diameter.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CapsuleCollider::ScaledShape(Vec3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    int axis = std::clamp(static_cast<int>(direction), 0, 2);
    Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // The modulo picks the other two axes: for Y (1) they are 2 and 0.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    shape.axis = axis;
    shape.radius = std::fabs(radius) * across;
    shape.height = std::max(std::fabs(height) * s[axis], 2.0f * shape.radius);
    return shape;
}

}  // namespace engine
