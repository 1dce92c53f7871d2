/*
 * Scales the radius by the largest absolute axis: radius 0.5 at scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::ScaledShape(Vec3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    shape.radius = std::fabs(radius) * s;
    return shape;
}

}  // namespace engine
