// A circle in the world x-y plane.
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    // The radius scales with the larger of the object's x and y scale.
    float WorldRadius() const;
    bool Overlaps(const Collider2D& other) const override;
    Vec2 HalfExtents() const override;
};

}  // namespace engine
