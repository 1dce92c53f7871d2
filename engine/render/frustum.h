// The volume a view-projection matrix sees, for culling boxes.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace engine {

class Frustum {
public:
    // OpenGL clip space: -w <= x, y, z <= w.
    explicit Frustum(const Mat4& viewProjection);
    // True when the box lies wholly outside one of the six planes (so a box beside a corner may
    // pass although nothing of it is seen).
    bool Excludes(const Bounds& box) const;

private:
    // (a, b, c, d) with a·x + b·y + c·z + d >= 0 inside.
    std::array<Vec4, 6> planes;
};

}  // namespace engine
