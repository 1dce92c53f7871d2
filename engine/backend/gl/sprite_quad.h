// A sprite's quad on the canvas, its one-coloured interior drawn in plain colour.
#pragma once

#include "engine/backend/gl/canvas_draw_list.h"

namespace engine {

class SpriteInteriors;

// Appends the quad `corners` (bottom-left, top-left, top-right, bottom-right, in pixels of the
// target) textured by `texture`. When the sprite has an interior of one colour that a filtered
// lookup could not tell from its surroundings at the size the quad shows it, that part is drawn
// as a nine-patch's middle in that colour without the texture (or not at all when it is fully
// transparent), the frame around it as before; the pixels come out the same, or one step of 255
// apart where neither the texel nor the quad's colour is full or empty.
void AddSpriteQuad(const CanvasVertex (&corners)[4], const Texture& texture, SpriteInteriors& interiors,
                   int space, ClipRect clip, CanvasDrawList& out);

// The part of the quad that AddSpriteQuad draws in one fully opaque colour, in the order of
// `corners`; false when it draws none.
bool OpaqueSpriteMiddle(const CanvasVertex (&corners)[4], const Texture& texture, SpriteInteriors& interiors,
                        CanvasVertex (&middle)[4]);

}  // namespace engine
