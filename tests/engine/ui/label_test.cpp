/*
 * Checks how a Label turns its text into lines, placed glyphs and meshes. The fixture hangs one
 * 400 x 300 label on a canvas; each test changes the label's fields and then asks Layout() for the
 * result, so a change has to show in the next call. Expected widths are measured from the same
 * font rather than written down as numbers, which keeps the checks independent of the font's exact
 * metrics.
 */
#include <sstream>

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/text/font_asset.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/label.h"
#include "ui_test_fixture.h"

namespace engine::test {
namespace {

class LabelTest : public UiTest {
protected:
    LabelTest() {
        font = Resources::Load<FontAsset>("Fonts/NotoSans");
        Transform& canvas = MakeCanvas("Canvas")->GetTransform();
        label = MakeElement("Label", canvas, {400, 300})->AddComponent<Label>();
        label->font = font;
        label->fontSize = 40;
    }

    // Measures one line outside the label, at the label's current font size and otherwise default
    // settings, as a yardstick for the layout. The font must have loaded, since it is dereferenced
    // here.
    float Width(const std::string& text) {
        TextLayoutSettings settings;
        settings.fontSize = label->fontSize;
        return MeasureText(text, *font, settings).x;
    }

    std::shared_ptr<FontAsset> font;
    Label* label = nullptr;
};

// Splits on whitespace, so repeated, leading and trailing spaces vanish and a comparison does not
// depend on which spaces the wrapping consumed.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST_F(LabelTest, WrapsAtWordsWithinTheRectangleWidth) {
    // Stops the test before Width() dereferences a font that did not load.
    ASSERT_TRUE(font && font->Face()) << "the build copies Noto Sans into generated-assets";
    label->text = "The quick brown fox jumps over the lazy dog and keeps on running far away";
    const LabelLayout& layout = label->Layout();
    ASSERT_GE(layout.lines.size(), 3u);
    std::vector<std::string> rejoined;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        EXPECT_LE(Width(line), 400.0f + 0.01f) << "line " << i << ": " << line;
        for (const std::string& w : Words(line)) rejoined.push_back(w);
        // The last line has no following word to try, and lines[i + 1] would be out of range.
        if (i + 1 == layout.lines.size()) break;
        // The text holds no line breaks of its own, so each further line is expected to carry a
        // word, which front() relies on.
        std::string next = Words(layout.lines[i + 1]).front();
        // Without this check a label that broke far too early, say after each word, would still
        // pass the width limit above.
        EXPECT_GT(Width(line + " " + next), 400.0f) << "the next word would have fitted on line " << i;
    }
    EXPECT_EQ(rejoined, Words(label->text)) << "no word lost or split";
    EXPECT_LE(layout.size.x, 400.01f);

    // With wrapping off the text stays on one line even though it is wider than the rectangle, and
    // the preferred width is that of the whole text.
    label->wordWrapping = false;
    EXPECT_EQ(label->Layout().lines.size(), 1u);
    EXPECT_NEAR(label->PreferredSize().x, Width(label->text), 0.01f);

    // Three spellings of a break: a real newline, the tag, and a backslash followed by the letter
    // n. They split the text although wrapping is still off.
    label->text = "one\ntwo<br>three\\nfour";
    EXPECT_EQ(label->Layout().lines, (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST_F(LabelTest, InlineSpriteTakesRoomInTheLineAndColourTagsTintGlyphs) {
    auto texture = std::make_shared<Texture>(64, 32);
    // The sprite covers the whole 64 x 32 texture, which gives the 2 to 1 proportion checked
    // below.
    auto money = std::make_shared<Sprite>(texture, Vec4{0, 0, 64, 32});
    money->name = "money";
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->texture = texture;
    atlas->Add(money);
    label->spriteAtlas = atlas;
    label->wordWrapping = false;
    label->color = {0, 0, 1, 1};
    label->text = "<color=#FF0000>ab</color><sprite name=\"money\">12";

    const LabelLayout& layout = label->Layout();
    // The glyphs are a, b, the sprite, 1 and 2, at indices 0 to 4; the checks below index them, so
    // a wrong count must end the test.
    ASSERT_EQ(layout.glyphs.size(), 5u);
    EXPECT_EQ(layout.glyphs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(layout.glyphs[1].color, (Color{1, 0, 0, 1}));
    // After the closing tag the text falls back to the label's own blue.
    EXPECT_EQ(layout.glyphs[3].color, (Color{0, 0, 1, 1}));
    const LabelGlyph& sprite = layout.glyphs[2];
    ASSERT_EQ(sprite.sprite, money);
    FontMetrics metrics = font->Metrics(40);
    // The sprite fills the line from descender to ascender. With an ascender of 40 and a descender
    // of -10 it would be 50 high and 100 wide, with its lower edge 10 under the baseline.
    EXPECT_NEAR(sprite.spriteRect.height, metrics.ascender - metrics.descender, 1e-3f);
    EXPECT_NEAR(sprite.spriteRect.width, 2 * sprite.spriteRect.height, 1e-3f) << "the sprite's proportions";
    EXPECT_NEAR(sprite.spriteRect.y, sprite.origin.y + metrics.descender, 1e-3f);
    EXPECT_GE(layout.glyphs[3].origin.x, sprite.spriteRect.Max().x - 1e-3f) << "text after the sprite";
    // In the line's text the sprite is one U+FFFC, the object replacement character, in UTF-8. The
    // literal is in two pieces because a hex escape swallows all hex digits that follow, so the 12
    // would otherwise join the last escape.
    EXPECT_EQ(layout.lines, (std::vector<std::string>{"ab\xEF\xBF\xBC"
                                                      "12"}));

    GlyphAtlas glyphs(256);
    std::vector<LabelMesh> meshes;
    label->BuildMeshes(glyphs, 1.0f, meshes);
    // A quad has four vertices. Meshes with an atlas page of 0 or more hold glyphs; a negative
    // page marks a mesh drawn from a sprite's texture.
    size_t glyphQuads = 0, spriteQuads = 0;
    for (const LabelMesh& m : meshes) {
        (m.atlasPage >= 0 ? glyphQuads : spriteQuads) += m.mesh.vertices.size() / 4;
        if (m.atlasPage < 0) {
            EXPECT_EQ(m.texture, texture);
        }
    }
    EXPECT_EQ(glyphQuads, 4u);
    EXPECT_EQ(spriteQuads, 1u);

    label->text = "a <sprite name=\"nothing\"> b";
    EXPECT_EQ(label->Layout().glyphs.size(), 4u)
        << "a, two spaces, b: an unknown sprite draws nothing (and is logged)";
}

TEST_F(LabelTest, AlignsTheBlockInsideTheRectangle) {
    label->text = "Hi";
    label->wordWrapping = false;
    struct Case {
        TextAlignment horizontal;
        VerticalAlignment vertical;
        float expectedLeft;  // of the line, in the 400 x 300 rectangle centred on the pivot
    };
    float width = Width("Hi");
    // The rectangle runs from -200 to 200 across. A text width of 40 would give left edges of
    // -200, -20 and 160.
    const Case cases[] = {{TextAlignment::Left, VerticalAlignment::Top, -200},
                          {TextAlignment::Center, VerticalAlignment::Middle, -width / 2},
                          {TextAlignment::Right, VerticalAlignment::Bottom, 200 - width}};
    FontMetrics metrics = font->Metrics(40);
    for (const Case& c : cases) {
        label->alignment = c.horizontal;
        label->verticalAlignment = c.vertical;
        const LabelLayout& layout = label->Layout();
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_NEAR(layout.glyphs.front().origin.x, c.expectedLeft, 0.5f) << static_cast<int>(c.horizontal);
        // Top edge of the text block, with y pointing up and the rectangle running from -150 to
        // 150. A block 50 high would have its top at 150, 25 or -100.
        float top = c.vertical == VerticalAlignment::Top      ? 150
                    : c.vertical == VerticalAlignment::Middle ? layout.size.y / 2
                                                              : -150 + layout.size.y;
        // A glyph's origin lies on the baseline, one ascender below the top of the block.
        EXPECT_NEAR(layout.glyphs.front().origin.y, top - metrics.ascender, 0.5f)
            << static_cast<int>(c.vertical);
    }
}

}  // namespace
}  // namespace engine::test
