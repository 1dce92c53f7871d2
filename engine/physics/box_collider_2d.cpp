#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/physics/circle_collider_2d.h"

namespace engine {

Vec2 BoxCollider2D::HalfExtents() const {
    Vec3 s = GetTransform().LossyScale();
    return {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
}

bool BoxCollider2D::Overlaps(const Collider2D& other) const {
    // Circles know the exact box test; everything else is its bounding box.
    if (dynamic_cast<const CircleCollider2D*>(&other)) return other.Overlaps(*this);
    Vec2 d = other.WorldCenter() - WorldCenter();
    Vec2 reach = HalfExtents() + other.HalfExtents();
    return std::fabs(d.x) < reach.x && std::fabs(d.y) < reach.y;
}

}  // namespace engine
