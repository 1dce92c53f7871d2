/*
 * Walks the glyphs of a finished layout, has the atlas place each at the style's pixel size, and
 * appends one textured quad per glyph to the draw list. The colour is packed once, since all the
 * quads share it.
 */
#include "engine/backend/gl/text_quads.h"

#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace engine {

size_t AppendTextQuads(const TextLayout& layout, GlyphAtlas& atlas, const TextQuadStyle& style,
                       CanvasDrawList& out) {
    size_t added = 0;
    uint8_t rgba[4];
    CanvasDrawList::PackColor(style.color, rgba);
    for (const PositionedGlyph& g : layout.glyphs) {
        if (!g.face || g.objectIndex >= 0) continue;
        const AtlasGlyph* placed = nullptr;
        try {
            placed = &atlas.Add(*g.face, g.glyph, style.pixelSize);
        } catch (const FontError&) {
            // One glyph that fails costs only itself; the rest of the text is still drawn.
            continue;
        }
        if (placed->page < 0) continue;
        // The bitmap hangs from its top row, `top` above the baseline, `left` right of the pen.
        float x0 = g.x + static_cast<float>(placed->left);
        // Layout y grows downwards: with the baseline at 40, top 20 and height 24, the quad runs
        // from 20 to 44.
        float y0 = g.y - static_cast<float>(placed->top);
        float x1 = x0 + static_cast<float>(placed->width);
        float y1 = y0 + static_cast<float>(placed->height);
        // Bottom-left comes first, and y1 is the lower edge; the texture coordinates below follow
        // the same order.
        const Vec3 corners[4] = {{x0, y1, 0}, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}};
        const float us[4] = {placed->u0, placed->u0, placed->u1, placed->u1};
        const float vs[4] = {placed->v1, placed->v0, placed->v0, placed->v1};
        CanvasVertex quad[4];
        for (int i = 0; i < 4; ++i) {
            Vec3 p = style.layoutToSpace.MultiplyPoint(corners[i]);
            quad[i] = {{p.x, p.y, p.z}, {us[i], vs[i]}, {rgba[0], rgba[1], rgba[2], rgba[3]}};
        }
        out.AddQuad(quad, CanvasTexture::Glyphs(&atlas, placed->page), style.space, style.clip);
        ++added;
    }
    return added;
}

}  // namespace engine
