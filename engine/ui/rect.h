// An axis-aligned rectangle in some 2D space of the canvas, y up.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    static constexpr Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so touching rectangles both take a point on the shared edge.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    // (0, 0) at the bottom-left corner, (1, 1) at the top-right.
    constexpr Vec2 PointAt(Vec2 normalized) const {
        return {x + width * normalized.x, y + height * normalized.y};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
