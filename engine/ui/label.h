// A rich text label on the canvas: text in a font with fallbacks, wrapped and aligned inside its
// rectangle, with colour tags and inline sprites (see RichText).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/rich_text.h"

namespace engine {

class FontAsset;
class GlyphAtlas;
class Material;
class Sprite;
class SpriteAtlas;
class Texture;

enum class VerticalAlignment { Top, Middle, Bottom };

// One glyph or inline sprite, in the label's own space (canvas units, y up).
struct LabelGlyph {
    const FontFace* face = nullptr;  // none for a sprite
    uint32_t glyph = 0;
    Vec2 origin;  // pen position on the baseline
    Color color;
    int line = 0;
    std::shared_ptr<Sprite> sprite;  // an inline sprite, drawn over `spriteRect`
    Rect spriteRect;
};

struct LabelLayout {
    std::vector<LabelGlyph> glyphs;
    // The text of each line, markup removed (an inline sprite is U+FFFC), without the break.
    std::vector<std::string> lines;
    Vec2 size;  // of the laid-out block: widest line by the lines' height
    float fontSize = 0;
    std::shared_ptr<const TextLayout> shaped;  // keeps the faces the glyphs point at alive
};

// One draw of a label: text glyphs of one atlas page, or one inline sprite's texture.
struct LabelMesh {
    int atlasPage = -1;                // glyph atlas page, or -1 for a sprite
    std::shared_ptr<Texture> texture;  // the sprite's texture
    UiMesh mesh;
};

class Label : public Graphic {
public:
    std::string text;
    // "Fonts/Default" when none is set.
    std::shared_ptr<FontAsset> font;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    // Lines wrap at the rectangle's width; off, only line breaks end lines.
    bool wordWrapping = true;
    float lineSpacing = 1.0f;
    // Off, tags show as written.
    bool richText = true;
    // The font material (plain or outlined); the backend's default text material when none.
    std::shared_ptr<Material> fontMaterial;
    // BCP 47 tag picking regional glyph forms (Japanese, Chinese); empty for none.
    std::string language;
    // Searched for `<sprite name=...>` before the registered sprite atlases.
    std::shared_ptr<SpriteAtlas> spriteAtlas;

    void SetText(const std::string& value) { text = value; }
    // The text laid out in the current rectangle; shaping is redone only when the text, the font
    // or a setting it depends on changed.
    const LabelLayout& Layout();
    // The size the text takes unwrapped.
    Vec2 PreferredSize();
    // Glyph quads (rasterised into `atlas` at fontSize x pixelScale, for crisp text on a scaled
    // canvas) and sprite quads, one mesh per atlas page or sprite.
    void BuildMeshes(GlyphAtlas& atlas, float pixelScale, std::vector<LabelMesh>& out);
    // The same into the first parts of `parts`, reusing the entries and their room (a list
    // shared by every label drawn keeps them from frame to frame); returns how many it filled.
    size_t BuildMeshParts(GlyphAtlas& atlas, float pixelScale, std::vector<LabelMesh>& parts);
    // Labels draw through BuildMeshes; the single-texture mesh of a graphic is empty.
    void BuildMesh(UiMesh& mesh) override { mesh.Clear(); }

private:
    struct ColorSpan {
        uint32_t byteStart = 0;
        bool tagged = false;
        Color color;
    };
    // What the markup turns into: the plain text the shaper sees, and what it cannot see.
    struct PrepareKey {
        std::string text;
        const FontAsset* font = nullptr;
        float fontSize = 0;
        bool richText = true;
        const SpriteAtlas* spriteAtlas = nullptr;
        bool operator==(const PrepareKey&) const = default;
    };
    struct ShapeKey {
        float maxWidth = 0;
        float lineSpacing = 0;
        TextAlignment alignment = TextAlignment::Left;
        std::string language;
        bool operator==(const ShapeKey&) const = default;
    };

    const FontAsset* ActiveFont();
    // False when there is no font to lay out with.
    bool Prepare();
    const TextLayoutSettings& Settings(float maxWidth);
    std::shared_ptr<Sprite> FindSprite(const std::string& name) const;
    Color GlyphColor(uint32_t cluster, Color drawColor) const;
    void Place(const Rect& rect);

    PrepareKey preparedKey;
    ShapeKey shapedKey;
    bool prepared = false;
    bool hasShape = false;
    std::shared_ptr<FontAsset> defaultFont;
    std::string plain;
    std::vector<ColorSpan> spans;
    std::vector<std::shared_ptr<Sprite>> sprites;  // inline objects in text order
    std::vector<float> spriteAdvances;
    FontMetrics metrics;
    std::shared_ptr<TextLayout> shaped;
    LabelLayout layout;
    std::vector<RichTextRun> runs;  // of the markup, kept for the next change
    TextLayoutSettings layoutSettings;
};

}  // namespace engine
