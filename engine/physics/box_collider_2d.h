// An axis-aligned box in the world x-y plane.
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};

    bool Overlaps(const Collider2D& other) const override;
    Vec2 HalfExtents() const override;
};

}  // namespace engine
