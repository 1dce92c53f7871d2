// The fully opaque plain parts of overlay sprites (a panel's inside), and what they hide: a plain
// quad drawn before one of them (a dimming backdrop under a panel) need not blend the pixels the
// part paints over anyway.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/backend/gl/canvas_draw_list.h"

namespace engine {

class CanvasCovers {
public:
    CanvasCovers();

    void Clear();
    // `corners` (bottom-left, top-left, top-right, bottom-right) are painted opaque by the graphic
    // at `entry` in draw order.
    void Add(size_t entry, const CanvasVertex (&corners)[4]);
    // Appends the plain quad `quad` of the graphic at `entry` (corners as above) without the largest
    // part that a later cover paints over; false, appending nothing, when no cover lies inside it.
    bool AddAroundCover(size_t entry, const CanvasVertex (&quad)[4], CanvasTexture texture, int space,
                        ClipRect clip, CanvasDrawList& out) const;

private:
    // Room for this many covers is made up front; more are not used.
    static constexpr size_t MAX_COVERS = 64;

    struct Cover {
        size_t entry = 0;
        CanvasVertex corners[4];
        float area = 0;
    };
    std::vector<Cover> covers;
};

}  // namespace engine
