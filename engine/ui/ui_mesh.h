// Triangles of one canvas graphic, in the graphic's own space (canvas units, pivot at the origin).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise with y up

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners bottom-left, top-left, top-right, bottom-right, as two triangles.
    void AddQuad(const UiVertex (&corners)[4]) {
        auto base = static_cast<uint32_t>(vertices.size());
        for (const UiVertex& v : corners) vertices.push_back(v);
        for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + i);
    }
};

}  // namespace engine
