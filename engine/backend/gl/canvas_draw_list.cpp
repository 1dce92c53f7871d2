/*
 * Collects canvas geometry in flat vertex and index arrays, cut into runs that share their draw
 * state. Rectangles become quads and quads become triangles, so both end in AddTriangles, which
 * extends the last run or opens a new one. Spaces are named by the index AddSpace returns, which
 * holds only until Clear.
 */
#include "engine/backend/gl/canvas_draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasDrawList::Clear() {
    spaces.clear();
    vertices.clear();
    indices.clear();
    runs.clear();
    covered.clear();
}

void CanvasDrawList::AddCovered(const CanvasVertex (&corners)[4]) {
    covered.insert(covered.end(), std::begin(corners), std::end(corners));
}

int CanvasDrawList::AddSpace(const Mat4& toClip, bool depthTested, Vec4 viewport) {
    spaces.push_back({toClip, depthTested, viewport});
    return static_cast<int>(spaces.size()) - 1;
}

void CanvasDrawList::AddTriangles(std::span<const CanvasVertex> newVertices,
                                  std::span<const uint32_t> newIndices, CanvasTexture texture, int space,
                                  ClipRect clip) {
    if (newIndices.empty()) return;
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
    auto first = static_cast<uint32_t>(indices.size());
    // Incoming indices count from 0 within their own mesh: after 8 stored vertices, 0, 1, 2 become
    // 8, 9, 10.
    for (uint32_t i : newIndices) indices.push_back(base + i);
    auto count = static_cast<uint32_t>(newIndices.size());
    if (!runs.empty()) {
        CanvasRun& last = runs.back();
        // Only the last run is compared. Joining an earlier one would draw these triangles before
        // whatever lies between, and its indices would no longer be contiguous.
        if (last.texture == texture && last.space == space && last.clip == clip) {
            last.indexCount += count;
            return;
        }
    }
    runs.push_back({texture, space, clip, first, count});
}

void CanvasDrawList::AddQuad(const CanvasVertex (&corners)[4], CanvasTexture texture, int space,
                             ClipRect clip) {
    // Both triangles share the diagonal from corner 0 to corner 2 and turn the same way.
    static constexpr uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(corners, QUAD, texture, space, clip);
}

void CanvasDrawList::AddRect(Vec2 min, Vec2 max, Color color, CanvasTexture texture, int space, Vec4 uv,
                             ClipRect clip) {
    CanvasVertex quad[4];
    const float xs[4] = {min.x, min.x, max.x, max.x};
    const float ys[4] = {min.y, max.y, max.y, min.y};
    // `uv` holds the minimum corner in x, y and the maximum in z, w, matched to the corner order
    // above.
    const float us[4] = {uv.x, uv.x, uv.z, uv.z};
    const float vs[4] = {uv.y, uv.w, uv.w, uv.y};
    for (int i = 0; i < 4; ++i) {
        quad[i] = {{xs[i], ys[i], 0}, {us[i], vs[i]}, {}};
        PackColor(color, quad[i].color);
    }
    AddQuad(quad, texture, space, clip);
}

Mat4 CanvasDrawList::PixelSpace(int width, int height) {
    // At least one pixel each way, as an empty range would make the projection divide by zero.
    return Mat4::Orthographic(0, static_cast<float>(std::max(width, 1)), 0,
                              static_cast<float>(std::max(height, 1)), -1, 1);
}

void CanvasDrawList::PackColor(Color color, uint8_t (&out)[4]) {
    // Clamped before scaling, so 1.2 gives 255 instead of wrapping; 0.5 gives 127.5, rounded to
    // 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    out[0] = byte(color.r);
    out[1] = byte(color.g);
    out[2] = byte(color.b);
    out[3] = byte(color.a);
}

}  // namespace engine
