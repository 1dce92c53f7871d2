// An axis-aligned box, for culling and for what a mesh or renderer covers.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vec3 min, Vec3 max);
    constexpr bool operator==(const Bounds&) const = default;

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount);
    bool Contains(Vec3 point) const;
    // The box around this box after `matrix` (the corners transformed, then boxed again).
    Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace engine
