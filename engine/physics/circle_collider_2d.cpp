/*
 * Tests a circle against another circle by centre distance, and against any other collider by its
 * bounding box. Squared distances avoid a root, and the strict comparison means shapes that merely
 * touch do not overlap.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider_2d.h"

namespace engine {

float CircleCollider2D::WorldRadius() const {
    Vec3 s = GetTransform().LossyScale();
    return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vec2 CircleCollider2D::HalfExtents() const {
    float r = WorldRadius();
    return {r, r};
}

bool CircleCollider2D::Overlaps(const Collider2D& other) const {
    Vec2 c = WorldCenter();
    float r = WorldRadius();
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&other)) {
        float reach = r + circle->WorldRadius();
        Vec2 d = circle->WorldCenter() - c;
        return Vec2::Dot(d, d) < reach * reach;
    }
    // Distance from the centre to the nearest point of the other's box.
    Vec2 o = other.WorldCenter();
    Vec2 h = other.HalfExtents();
    // A centre at x 5 against a box spanning -1 to 1 clamps to 1; a centre inside the box gives
    // distance zero.
    Vec2 nearest{std::clamp(c.x, o.x - h.x, o.x + h.x), std::clamp(c.y, o.y - h.y, o.y + h.y)};
    Vec2 d = c - nearest;
    return Vec2::Dot(d, d) < r * r;
}

}  // namespace engine
