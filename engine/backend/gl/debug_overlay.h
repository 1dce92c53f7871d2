// The F3 overlay: frame rate, draw calls, triangles and the GL device, over the top-left corner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/gl/canvas_draw_list.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

class FontAsset;

class DebugOverlay {
public:
    // Without a font the overlay draws its panel only.
    explicit DebugOverlay(std::shared_ptr<FontAsset> font);

    // Lines of text on a dark panel at the top-left of a width x height pixel target.
    void Build(const std::vector<std::string>& lines, int width, int height, CanvasDrawList& out);

private:
    std::shared_ptr<FontAsset> font;
    GlyphAtlas atlas{512, 1};
};

}  // namespace engine
