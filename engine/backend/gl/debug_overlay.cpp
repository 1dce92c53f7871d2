/*
 * Lays out a few lines of text, then appends a translucent panel and the glyph quads to a canvas
 * draw list, all in one pixel space. The layout comes first because its measured size sets the
 * panel's size, and the panel goes in before the text so that the text is painted over it.
 */
#include "engine/backend/gl/debug_overlay.h"

#include <algorithm>

#include "engine/backend/gl/text_quads.h"
#include "engine/text/font_asset.h"
#include "engine/text/text_layout.h"

namespace engine {

namespace {
constexpr float MARGIN = 8.0f;
constexpr float PADDING = 6.0f;
// Readable at any window size: a fixed share of the target's height, within limits.
int TextSize(int height) {
    // A height of 1080 gives 22; 480 would give 10 and is raised to 12; from 1344 upward it stays
    // at 28.
    return std::clamp(height / 48, 12, 28);
}
}  // namespace

DebugOverlay::DebugOverlay(std::shared_ptr<FontAsset> labelFont) : font(std::move(labelFont)) {
}

void DebugOverlay::Build(const std::vector<std::string>& lines, int width, int height, CanvasDrawList& out) {
    int space = out.AddSpace(CanvasDrawList::PixelSpace(width, height));
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    int size = TextSize(height);
    TextLayout layout;
    if (font && font->Face()) {
        TextLayoutSettings settings;
        settings.fontSize = static_cast<float>(size);
        // Margin and padding count on both sides: a target 800 wide leaves 800 - 2 * 14 = 772 for
        // the text.
        settings.maxWidth = static_cast<float>(width) - 2 * (MARGIN + PADDING);
        layout = LayoutText(text, *font, settings);
    } else {
        // With nothing to measure, the panel takes a nominal size: three lines at size 22 make it
        // 440 by 66 before padding.
        layout.size = {static_cast<float>(size) * 20,
                       static_cast<float>(size * static_cast<int>(lines.size()))};
    }
    float top = static_cast<float>(height) - MARGIN;
    Vec2 panelMin{MARGIN, top - layout.size.y - 2 * PADDING};
    Vec2 panelMax{MARGIN + layout.size.x + 2 * PADDING, top};
    out.AddRect(panelMin, panelMax, {0, 0, 0, 0.6f}, CanvasTexture::White(), space);
    TextQuadStyle style;
    style.pixelSize = size;
    style.space = space;
    style.color = {0.9f, 1.0f, 0.6f, 1.0f};
    // Layout y grows down from the top; pixel space grows up from the bottom.
    style.layoutToSpace = Mat4::Translation({MARGIN + PADDING, top - PADDING, 0}) * Mat4::Scale({1, -1, 1});
    AppendTextQuads(layout, atlas, style, out);
}

}  // namespace engine
