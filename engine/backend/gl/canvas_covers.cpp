#include "engine/backend/gl/canvas_covers.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle a, b, c in the target's plane.
float Turn(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c) {
    return (b.position[0] - a.position[0]) * (c.position[1] - a.position[1]) -
           (b.position[1] - a.position[1]) * (c.position[0] - a.position[0]);
}

// The ring between the quad (corners 0-3) and the hole (4-7): two triangles a side, sharing the
// hole's own edges, so it meets the cover's pixels exactly.
constexpr uint32_t RING[24] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};

// Every triangle of the ring turning the way the quad does covers each pixel of the quad outside
// the hole once and none inside it (the hole then lies wholly inside the quad).
bool RingTiles(const CanvasVertex (&ring)[8]) {
    const float turn = Turn(ring[0], ring[1], ring[2]);
    if (turn == 0 || Turn(ring[4], ring[5], ring[6]) * turn <= 0 ||
        Turn(ring[4], ring[6], ring[7]) * turn <= 0)
        return false;
    for (size_t i = 0; i < 24; i += 3) {
        if (Turn(ring[RING[i]], ring[RING[i + 1]], ring[RING[i + 2]]) * turn <= 0) return false;
    }
    return true;
}

}  // namespace

CanvasCovers::CanvasCovers() {
    covers.reserve(MAX_COVERS);
}

void CanvasCovers::Clear() {
    covers.clear();
}

void CanvasCovers::Add(size_t entry, const CanvasVertex (&corners)[4]) {
    if (covers.size() == MAX_COVERS) return;
    Cover& cover = covers.emplace_back();
    cover.entry = entry;
    std::copy(std::begin(corners), std::end(corners), std::begin(cover.corners));
    cover.area =
        std::fabs(Turn(corners[0], corners[1], corners[2]) + Turn(corners[0], corners[2], corners[3])) * 0.5f;
}

bool CanvasCovers::AddAroundCover(size_t entry, const CanvasVertex (&quad)[4], CanvasTexture texture,
                                  int space, ClipRect clip, CanvasDrawList& out) const {
    const Cover* best = nullptr;
    CanvasVertex ring[8];
    std::copy(std::begin(quad), std::end(quad), std::begin(ring));
    for (const Cover& cover : covers) {
        if (cover.entry <= entry || (best && cover.area <= best->area)) continue;
        std::copy(std::begin(cover.corners), std::end(cover.corners), ring + 4);
        if (RingTiles(ring)) best = &cover;
    }
    if (!best) return false;
    // The quad is of one colour and its texture plain white, so the hole's corners take the
    // quad's colour, and any texture coordinate samples the same white.
    for (size_t k = 0; k < 4; ++k) {
        ring[4 + k] = best->corners[k];
        std::copy(std::begin(quad[0].color), std::end(quad[0].color), std::begin(ring[4 + k].color));
        std::copy(std::begin(quad[0].uv), std::end(quad[0].uv), std::begin(ring[4 + k].uv));
    }
    out.AddTriangles(ring, RING, texture, space, clip);
    return true;
}

}  // namespace engine
