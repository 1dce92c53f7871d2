// Laid-out text to textured quads: each glyph rasterised into an atlas page and drawn from it.
#pragma once

#include "engine/backend/gl/canvas_draw_list.h"
#include "engine/core/math.h"

namespace engine {

class GlyphAtlas;
struct TextLayout;

struct TextQuadStyle {
    Color color = Color::White();
    int pixelSize = 32;  // the size the layout was made at; glyphs rasterise at it
    // Layout space (x right, y down from the layout's top-left) to the draw list space.
    Mat4 layoutToSpace;
    int space = 0;
    ClipRect clip;
};

// Glyphs the faces cannot render are skipped; inline objects are left to the caller, which
// knows what they stand for. Returns the number of glyph quads added.
size_t AppendTextQuads(const TextLayout& layout, GlyphAtlas& atlas, const TextQuadStyle& style,
                       CanvasDrawList& out);

}  // namespace engine
