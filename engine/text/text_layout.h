// Shaping and line layout of a UTF-8 string into positioned glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_face.h"

namespace engine {

class FontAsset;

enum class TextAlignment { Left, Center, Right };

// The paragraph direction; Auto takes it from each paragraph's first strong letter.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

// U+FFFC in the text stands for an inline object (a sprite in a rich text label); it is laid out
// as an empty box with the next width of `objectAdvances`.
inline constexpr char32_t INLINE_OBJECT_CHARACTER = 0xFFFC;

struct TextLayoutSettings {
    float fontSize = 36;    // pixel size (canvas units) the text is set at
    float maxWidth = 0;     // lines wrap at this width; 0 or less: only line feeds break lines
    float lineSpacing = 1;  // multiple of the font's line height between baselines
    TextAlignment alignment = TextAlignment::Left;  // of each line within the wrap width (or the widest line)
    TextDirection direction = TextDirection::Auto;
    std::string language;  // BCP 47 tag ("ja", "zh-Hans"); picks regional glyph forms; empty: none
    std::vector<float> objectAdvances;  // widths of the inline objects in text order; missing ones: fontSize
};

struct PositionedGlyph {
    const FontFace* face = nullptr;  // none for an inline object; kept alive by the layout
    uint32_t glyph = 0;              // glyph index in `face`
    float x = 0;                     // glyph origin on the baseline; y grows down from the layout's top
    float y = 0;
    float advance = 0;     // pen advance in the line's visual, left-to-right order
    uint32_t cluster = 0;  // byte offset in the text of the first character it draws
    int line = 0;
    int objectIndex = -1;  // which inline object, or -1
};

struct TextLine {
    size_t firstGlyph = 0;  // glyphs of a line are contiguous and in visual order, left to right
    size_t glyphCount = 0;
    float x = 0;             // left edge after alignment
    float width = 0;         // trailing spaces not counted
    float baseline = 0;      // y of the baseline
    uint32_t byteStart = 0;  // the text of the line, [byteStart, byteEnd)
    uint32_t byteEnd = 0;
    bool rightToLeft = false;  // the paragraph's direction
};

struct TextLayout {
    std::vector<PositionedGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 size;             // widest line by the lines' total height
    float lineHeight = 0;  // baseline to baseline, line spacing included
    float ascender = 0;    // first baseline below the top
    float descender = 0;   // negative, below each baseline
    // The faces `glyphs` point at, so the layout stays drawable while it exists.
    std::vector<std::shared_ptr<FontFace>> faces;
};

// Bidirectional order (FriBiDi), font fallback by glyph coverage, shaping (HarfBuzz) and line
// breaking at spaces and between CJK characters. Text the Arabic shaper has already put into
// presentation forms and visual order is laid out as it stands (see ArabicShaper).
TextLayout LayoutText(std::string_view utf8, const FontAsset& font, const TextLayoutSettings& settings);
// The same into `out`'s storage: a label laid out again when its text changes allocates nothing
// once its lists have grown to the text's size.
void LayoutText(std::string_view utf8, const FontAsset& font, const TextLayoutSettings& settings,
                TextLayout& out);
// The size LayoutText would report.
Vec2 MeasureText(std::string_view utf8, const FontAsset& font, const TextLayoutSettings& settings);

}  // namespace engine
