/*
 * Builds Bullet shapes from the engine's collider sizes and computes volumes from the same sizes.
 * MakeShape raises box extents and radii to a small minimum before building, then tags the result
 * with its owner. Volume works on the raw sizes, so a collider scaled flat still has a shape to
 * collide with while its volume can be zero.
 */
#include "engine/physics/internal/bullet_shapes.h"

#include <algorithm>

namespace engine::physics_internal {

namespace {

// Degenerate sizes (a scale tweened to zero) keep a tiny volume instead of breaking the solver.
constexpr float MIN_EXTENT = 1e-3f;
constexpr float BOX_MARGIN = 0.04f;

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, ColliderRecord& owner) {
    std::unique_ptr<btCollisionShape> shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            btVector3 half(std::max(s.halfExtents.x, MIN_EXTENT), std::max(s.halfExtents.y, MIN_EXTENT),
                           std::max(s.halfExtents.z, MIN_EXTENT));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box; small boxes need a smaller one to keep their size.
            box->setMargin(std::min(BOX_MARGIN, 0.5f * half[half.minAxis()]));
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(s.radius, MIN_EXTENT));
            break;
        case ColliderShape::Kind::Capsule: {
            float r = std::max(s.radius, MIN_EXTENT);
            // The height includes both caps, but Bullet wants only the part between them: height 2
            // with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere.
            float cylinder = std::max(s.height - 2.0f * r, 0.0f);
            if (s.axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (s.axis == 2) {
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            } else {
                // Bullet's plain capsule stands along y, and also serves any axis value other than
                // 0 and 2.
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            }
            break;
        }
    }
    shape->setUserPointer(&owner);
    shape->setUserIndex(COLLIDER_RECORD);
    return shape;
}

float Volume(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * PI * s.radius * s.radius * s.radius;
        case ColliderShape::Kind::Capsule:
            // Cylinder plus two half spheres; once the height is no more than the diameter, only
            // the sphere's volume remains.
            return PI * s.radius * s.radius * std::max(s.height - 2.0f * s.radius, 0.0f) +
                   4.0f / 3.0f * PI * s.radius * s.radius * s.radius;
    }
    return 0.0f;
}

}  // namespace engine::physics_internal
