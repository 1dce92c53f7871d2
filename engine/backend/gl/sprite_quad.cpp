#include "engine/backend/gl/sprite_quad.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/gl/sprite_interiors.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Below this many pixels an interior saves less than its extra draw costs.
constexpr float MIN_INTERIOR_PIXELS = 256.0f;

Vec3 PositionOf(const CanvasVertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}

// Exact at both ends, so the patches' outer corners are the quad's own.
float Mix(float a, float b, float t) {
    return (1.0f - t) * a + t * b;
}

Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}

bool SameColor(const CanvasVertex& a, const CanvasVertex& b) {
    return std::equal(std::begin(a.color), std::end(a.color), std::begin(b.color));
}

// One colour, texture coordinates along the edges inside the texture, a parallelogram: what an
// image's quad is, and what a nine-patch can cut without changing a pixel.
bool IsPlainSpriteQuad(const CanvasVertex (&c)[4]) {
    const float u0 = c[0].uv[0], v0 = c[0].uv[1], u1 = c[2].uv[0], v1 = c[2].uv[1];
    if (c[1].uv[0] != u0 || c[1].uv[1] != v1 || c[3].uv[0] != u1 || c[3].uv[1] != v0) return false;
    if (!(u0 >= 0 && u0 < u1 && u1 <= 1 && v0 >= 0 && v0 < v1 && v1 <= 1)) return false;
    if (!SameColor(c[0], c[1]) || !SameColor(c[0], c[2]) || !SameColor(c[0], c[3])) return false;
    Vec3 skew = PositionOf(c[0]) + PositionOf(c[2]) - PositionOf(c[1]) - PositionOf(c[3]);
    return skew.Length() < 1e-3f;
}

// Fractions of the quad, along and up, that may go unfiltered; false when too little would.
struct Cut {
    float s[4] = {0, 0, 1, 1};
    float t[4] = {0, 0, 1, 1};
};

bool InteriorCut(const CanvasVertex (&c)[4], TexelRect area, TexelRect interior, Cut& cut) {
    if (interior.Empty()) return false;
    const float pixelsAlong = (PositionOf(c[3]) - PositionOf(c[0])).Length();
    const float pixelsUp = (PositionOf(c[1]) - PositionOf(c[0])).Length();
    if (pixelsAlong <= 0 || pixelsUp <= 0) return false;
    const float texelsPerPixel = std::max(area.width / pixelsAlong, area.height / pixelsUp);
    // The highest mipmap level a trilinear lookup may read here, with room for how roughly a
    // driver works the level out; its texels reach back over 2^level texels of the picture,
    // and a lookup blends two of them on each side.
    const int level = static_cast<int>(std::floor(std::max(std::log2(texelsPerPixel), 0.0f) + 0.5f)) + 1;
    const float margin = 3.0f * static_cast<float>(1 << std::min(level, 20));
    const float s0 = (interior.x + margin - area.x) / area.width;
    const float s1 = (interior.x + interior.width - margin - area.x) / area.width;
    const float t0 = (interior.y + margin - area.y) / area.height;
    const float t1 = (interior.y + interior.height - margin - area.y) / area.height;
    if (s1 <= s0 || t1 <= t0) return false;
    if ((s1 - s0) * (t1 - t0) * pixelsAlong * pixelsUp < MIN_INTERIOR_PIXELS) return false;
    cut = {{0, s0, s1, 1}, {0, t0, t1, 1}};
    return true;
}

// The texel times the quad's colour, as the canvas's shader would multiply them.
bool MiddleColor(const Texture& texture, TexelRect interior, const uint8_t (&tint)[4], uint8_t (&out)[4]) {
    const size_t texel = (static_cast<size_t>(interior.y) * texture.Width() + interior.x) * 4;
    for (size_t k = 0; k < 4; ++k) {
        const int product = texture.Pixels()[texel + k] * tint[k];
        out[k] = static_cast<uint8_t>((product + 127) / 255);
    }
    return out[3] > 0;
}

// The quad's 4 x 4 grid of corners when its interior is worth drawing apart: patches share their
// edges' corners, so they meet without seams.
bool SplitSpriteQuad(const CanvasVertex (&c)[4], const Texture& texture, SpriteInteriors& interiors,
                     CanvasVertex (&grid)[16], TexelRect& interior) {
    if (texture.filterMode != FilterMode::Bilinear || !IsPlainSpriteQuad(c)) return false;
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    const TexelRect area{static_cast<int>(std::lround(c[0].uv[0] * w)),
                         static_cast<int>(std::lround(c[0].uv[1] * h)),
                         static_cast<int>(std::lround((c[2].uv[0] - c[0].uv[0]) * w)),
                         static_cast<int>(std::lround((c[2].uv[1] - c[0].uv[1]) * h))};
    interior = interiors.Of(texture, area);
    Cut cut;
    if (!InteriorCut(c, area, interior, cut)) return false;
    for (int j = 0; j < 4; ++j) {
        Vec3 left = Mix(PositionOf(c[0]), PositionOf(c[1]), cut.t[j]);
        Vec3 right = Mix(PositionOf(c[3]), PositionOf(c[2]), cut.t[j]);
        for (int i = 0; i < 4; ++i) {
            Vec3 p = Mix(left, right, cut.s[i]);
            CanvasVertex& v = grid[j * 4 + i];
            v = {{p.x, p.y, p.z},
                 {Mix(c[0].uv[0], c[2].uv[0], cut.s[i]), Mix(c[0].uv[1], c[2].uv[1], cut.t[j])},
                 {c[0].color[0], c[0].color[1], c[0].color[2], c[0].color[3]}};
        }
    }
    return true;
}

// The middle patch of the grid in the corners' order, in its plain colour.
void MiddleOf(const CanvasVertex (&grid)[16], const uint8_t (&color)[4], CanvasVertex (&middle)[4]) {
    const int corners[4] = {5, 9, 10, 6};
    for (int k = 0; k < 4; ++k) {
        middle[k] = grid[corners[k]];
        std::copy(std::begin(color), std::end(color), std::begin(middle[k].color));
    }
}

}  // namespace

void AddSpriteQuad(const CanvasVertex (&c)[4], const Texture& texture, SpriteInteriors& interiors, int space,
                   ClipRect clip, CanvasDrawList& out) {
    const CanvasTexture filtered = CanvasTexture::Of(&texture);
    CanvasVertex grid[16];
    TexelRect interior;
    if (!SplitSpriteQuad(c, texture, interiors, grid, interior)) {
        out.AddQuad(c, filtered, space, clip);
        return;
    }
    uint32_t frame[48];
    size_t n = 0;
    for (uint32_t j = 0; j < 3; ++j) {
        for (uint32_t i = 0; i < 3; ++i) {
            if (i == 1 && j == 1) continue;
            const uint32_t bl = j * 4 + i, br = bl + 1, tl = bl + 4, tr = bl + 5;
            for (uint32_t k : {bl, tl, tr, bl, tr, br}) frame[n++] = k;
        }
    }
    out.AddTriangles(grid, frame, filtered, space, clip);
    // A fully transparent middle (a frame's hole) changes no pixel.
    uint8_t color[4];
    if (!MiddleColor(texture, interior, c[0].color, color)) return;
    CanvasVertex middle[4];
    MiddleOf(grid, color, middle);
    out.AddQuad(middle, CanvasTexture::White(), space, clip);
}

bool OpaqueSpriteMiddle(const CanvasVertex (&c)[4], const Texture& texture, SpriteInteriors& interiors,
                        CanvasVertex (&middle)[4]) {
    CanvasVertex grid[16];
    TexelRect interior;
    uint8_t color[4];
    if (!SplitSpriteQuad(c, texture, interiors, grid, interior)) return false;
    if (!MiddleColor(texture, interior, c[0].color, color) || color[3] < 255) return false;
    MiddleOf(grid, color, middle);
    return true;
}

}  // namespace engine
