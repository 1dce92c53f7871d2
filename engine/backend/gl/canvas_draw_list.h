// Triangles of the canvas (and of the debug overlay) in draw order, grouped into runs that share
// a texture, a space and a clip rectangle: what one canvas draw call takes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GlyphAtlas;
class Texture;

struct CanvasVertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
};

// What a run samples: a texture, a page of a glyph atlas (coverage as alpha), or plain white.
struct CanvasTexture {
    const Texture* texture = nullptr;
    const GlyphAtlas* atlas = nullptr;
    int page = -1;

    bool operator==(const CanvasTexture&) const = default;
    static CanvasTexture White() { return {}; }
    static CanvasTexture Of(const Texture* t) { return {t, nullptr, -1}; }
    static CanvasTexture Glyphs(const GlyphAtlas* a, int p) { return {nullptr, a, p}; }
};

// Pixels of the target, from its bottom-left corner; a zero width means no clipping.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
};

// Where a run's vertices live: a matrix to clip space, and whether the scene's depth hides them
// (camera and world canvases sit among the scene; overlays lie over it).
struct CanvasSpace {
    Mat4 toClip;
    bool depthTested = false;
    Vec4 viewport;  // x, y, width, height in pixels of the target (a camera's rectangle); 0 width: all of it
};

struct CanvasRun {
    CanvasTexture texture;
    int space = 0;  // index into Spaces()
    ClipRect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class CanvasDrawList {
public:
    // Empties the list for a new frame.
    void Clear();
    // A matrix from the vertices' space to clip space (a pixel projection for overlays, a
    // camera's view-projection for camera and world canvases); returns its index.
    int AddSpace(const Mat4& toClip, bool depthTested = false, Vec4 viewport = {});
    // Appends triangles (three indices each into `vertices`); runs with equal texture, space and
    // clip merge.
    void AddTriangles(std::span<const CanvasVertex> vertices, std::span<const uint32_t> indices,
                      CanvasTexture texture, int space, ClipRect clip = {});
    // A rectangle from `min` to `max` in the space's units with the whole texture.
    void AddRect(Vec2 min, Vec2 max, Color color, CanvasTexture texture, int space, Vec4 uv = {0, 0, 1, 1},
                 ClipRect clip = {});
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const CanvasVertex (&corners)[4], CanvasTexture texture, int space, ClipRect clip = {});

    // Pixels of the target (a quad in pixel space, corners as AddQuad's) that the canvas paints
    // opaque after anything it draws with the depth test: what the 3D views draw there is not seen.
    void AddCovered(const CanvasVertex (&corners)[4]);
    // Four corners a quad.
    const std::vector<CanvasVertex>& Covered() const { return covered; }

    const std::vector<CanvasSpace>& Spaces() const { return spaces; }
    const std::vector<CanvasVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<CanvasRun>& Runs() const { return runs; }
    bool Empty() const { return runs.empty(); }

    // Pixels (origin bottom-left) of a width x height target to clip space.
    static Mat4 PixelSpace(int width, int height);
    static void PackColor(Color color, uint8_t (&out)[4]);

private:
    std::vector<CanvasSpace> spaces;
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<CanvasRun> runs;
    std::vector<CanvasVertex> covered;
};

}  // namespace engine
