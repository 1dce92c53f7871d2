/*
 * Checks how text becomes positioned glyphs: faces chosen through the fallbacks, letters shaped,
 * lines broken at a width, each line put in visual order, then stacked and aligned. Glyphs are
 * listed as drawn, left to right, while a glyph's cluster is the byte offset of its character in
 * the source text; comparing the two shows the reordering. Lines refer to ranges in both the glyph
 * list and the text. The last test covers the overload that writes into an existing layout, which
 * must give the same result without allocating once its storage has grown.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/allocation_counter.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/text_layout.h"
#include "text_test_support.h"

namespace engine::test {
namespace {

class TextLayoutTest : public TextTest {
protected:
    TextLayoutTest() : font(LoadFont("Fonts/Default")) {}

    // A maxWidth of 0 means no limit, so lines then end only at line feeds.
    TextLayout Layout(const std::string& text, float maxWidth = 0) const {
        TextLayoutSettings settings;
        settings.fontSize = SIZE;
        settings.maxWidth = maxWidth;
        return LayoutText(text, *font, settings);
    }
    // Measures without wrapping. Tests derive their limits from it, adding 1 so the text just fits
    // or subtracting 1 so it just does not, which keeps them independent of the font's actual
    // widths.
    float Width(const std::string& text) const { return Layout(text).size.x; }

    // Cuts each line's text out of the source. byteEnd is one past the last byte, and spaces
    // dropped at a break lie outside the range.
    static std::vector<std::string> LineTexts(const std::string& text, const TextLayout& layout) {
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines)
            lines.push_back(text.substr(line.byteStart, line.byteEnd - line.byteStart));
        return lines;
    }
    // Clusters of the glyphs in the order they are drawn, left to right.
    static std::vector<uint32_t> VisualClusters(const TextLayout& layout) {
        std::vector<uint32_t> clusters;
        for (const PositionedGlyph& g : layout.glyphs) clusters.push_back(g.cluster);
        return clusters;
    }

    static constexpr float SIZE = 50;
    std::shared_ptr<FontAsset> font;
};

TEST_F(TextLayoutTest, EveryLanguageShapesWithRealGlyphs) {
    const struct {
        const char* language;
        std::string text;
        // Korean and Chinese are expected from the Japanese font because it is the only CJK font
        // in the chain of Fonts/Default.
        const char* family;  // of the font that draws the letters
    } cases[] = {
        {"EN", "Drizzle runner", "Noto Sans"},       {"VI", "Tiếng Việt", "Noto Sans"},
        {"RU", "Привет мир", "Noto Sans"},           {"JP", "こんにちは世界", "Noto Sans CJK JP"},
        {"KR", "안녕하세요", "Noto Sans CJK JP"},    {"ZH", "你好世界", "Noto Sans CJK JP"},
        {"AR", "مرحبا بالعالم", "Noto Sans Arabic"},
    };
    for (const auto& c : cases) {
        TextLayout layout = Layout(c.text);
        ASSERT_FALSE(layout.glyphs.empty()) << c.language;
        EXPECT_GT(layout.size.x, SIZE) << c.language;
        for (const PositionedGlyph& g : layout.glyphs) {
            ASSERT_TRUE(g.face) << c.language;
            EXPECT_NE(g.glyph, 0u) << c.language << ": no missing-glyph boxes";
            EXPECT_GT(g.advance, 0) << c.language << ": glyph at byte " << g.cluster;
            // The cluster indexes the text directly, since it counts bytes and not characters.
            // Spaces are skipped because the font that draws them is not at issue here.
            if (c.text[g.cluster] == ' ') continue;
            EXPECT_EQ(g.face->FamilyName(), c.family) << c.language;
        }
    }
}

TEST_F(TextLayoutTest, FallbackDrawsWhatTheFirstFontLacks) {
    const std::string text = "Hi 日本";
    auto mixed = LoadFont("Fonts/TestLatinWithJapanese");
    TextLayout layout = LayoutText(text, *mixed, {});
    // One glyph for each character, so index 3 is the first Japanese one. In bytes "Hi " takes 0
    // to 2 and each Japanese character takes three, which puts the last at 6.
    ASSERT_EQ(layout.glyphs.size(), 5u);
    EXPECT_EQ(layout.glyphs[0].face, mixed->Face().get());
    EXPECT_EQ(layout.glyphs[3].face->FamilyName(), "Noto Sans CJK JP");
    EXPECT_EQ(layout.glyphs[4].cluster, text.find("本"));
    EXPECT_EQ(layout.faces.size(), 2u) << "the layout keeps both faces alive";

    // The font is a temporary that may be gone after this statement; what is read below is a plain
    // glyph number held by the layout.
    TextLayout alone = LayoutText(text, *FontFile("NotoSans-Regular.ttf"), {});
    EXPECT_EQ(alone.glyphs[3].glyph, 0u) << "without the fallback the font's missing glyph shows";
}

TEST_F(TextLayoutTest, ArabicReadsRightToLeftAndKeepsEmbeddedLatinInOrder) {
    const std::string arabic = "سلام";
    TextLayout rtl = Layout(arabic);
    ASSERT_EQ(rtl.lines.size(), 1u);
    EXPECT_TRUE(rtl.lines[0].rightToLeft);
    std::vector<uint32_t> clusters = VisualClusters(rtl);
    // Sorted when read backwards means the byte offsets fall from left to right. Equal neighbours
    // are allowed, so letters sharing a cluster do no harm.
    EXPECT_TRUE(std::is_sorted(clusters.rbegin(), clusters.rend())) << "first letter drawn rightmost";
    EXPECT_EQ(clusters.back(), 0u);

    const std::string mixed = "abc " + arabic + " def";
    clusters = VisualClusters(Layout(mixed));
    // "abc " takes 4 bytes, the four Arabic letters 8 and the space 1, so this is 13.
    const uint32_t d = static_cast<uint32_t>(mixed.find("def"));
    // The ranges below take 4 glyphs from each end; with 9 or more they cannot cross and the
    // middle is not empty.
    ASSERT_GE(clusters.size(), 9u);
    EXPECT_EQ(std::vector<uint32_t>(clusters.begin(), clusters.begin() + 4),
              (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<uint32_t>(clusters.end() - 3, clusters.end()),
              (std::vector<uint32_t>{d, d + 1, d + 2}));
    std::vector<uint32_t> middle(clusters.begin() + 4, clusters.end() - 4);
    EXPECT_TRUE(std::is_sorted(middle.rbegin(), middle.rend()))
        << "the Arabic word in the middle reads right to left";
    EXPECT_FALSE(Layout(mixed).lines[0].rightToLeft) << "a paragraph starting in Latin is left to right";

    TextLayout rtlBase = Layout("123 " + arabic);
    EXPECT_TRUE(rtlBase.lines[0].rightToLeft) << "digits are not strong: the Arabic letter decides";
    // Byte 2 is the digit 3. It is drawn last, so the number sits at the right end but still reads
    // 1, 2, 3.
    EXPECT_EQ(rtlBase.glyphs.back().cluster, 2u) << "the number stays at the right, in its own order";
}

TEST_F(TextLayoutTest, ArabicLettersTakeTheirContextualForms) {
    const FontFace& arabic = *LoadFont("Fonts/NotoSansArabic")->Face();
    auto glyphs = [&](const std::string& text) {
        std::vector<uint32_t> ids;
        for (const PositionedGlyph& g : Layout(text).glyphs) ids.push_back(g.glyph);
        return ids;
    };
    // Turns a presentation code point into the font's glyph index, so that shaped output can be
    // compared by number. This relies on the font using the same glyph for both.
    auto form = [&](char32_t presentation) { return arabic.GlyphIndex(presentation); };
    // Visual order, left to right: the last letter comes first. The font draws an isolated
    // letter with the letter's own glyph rather than its isolated presentation form.
    EXPECT_EQ(glyphs("ب"), (std::vector<uint32_t>{arabic.GlyphIndex(U'ب')})) << "isolated";
    EXPECT_EQ(glyphs("ببب"), (std::vector<uint32_t>{form(0xFE90), form(0xFE92), form(0xFE91)}))
        << "final, medial, initial";
    EXPECT_EQ(glyphs("محمد"),
              (std::vector<uint32_t>{form(0xFEAA), form(0xFEE4), form(0xFEA4), form(0xFEE3)}));
    EXPECT_EQ(glyphs("دب"), (std::vector<uint32_t>{arabic.GlyphIndex(U'ب'), arabic.GlyphIndex(U'د')}))
        << "dal never joins the next letter";

    // A word cut by the line end: the letters at the cut lose the join across it.
    TextLayout cut = Layout("بببببب", Width("ببب") + 1);
    ASSERT_GT(cut.lines.size(), 1u);
    // The leftmost glyph of a line is its last letter, which may join only to its right: final, or
    // isolated if it stands alone. The rightmost is the first letter, so initial or isolated.
    const std::vector<uint32_t> leftEnds = {form(0xFE90), arabic.GlyphIndex(U'ب')};
    const std::vector<uint32_t> rightEnds = {form(0xFE91), arabic.GlyphIndex(U'ب')};
    for (const TextLine& line : cut.lines) {
        const uint32_t left = cut.glyphs[line.firstGlyph].glyph;
        const uint32_t right = cut.glyphs[line.firstGlyph + line.glyphCount - 1].glyph;
        EXPECT_NE(std::find(leftEnds.begin(), leftEnds.end(), left), leftEnds.end()) << "final or isolated";
        EXPECT_NE(std::find(rightEnds.begin(), rightEnds.end(), right), rightEnds.end())
            << "initial or isolated";
    }
}

TEST_F(TextLayoutTest, ShapedArabicTextIsLaidOutAsItStands) {
    const std::string shaped = ArabicShaper::Shape("سلام عليكم");
    TextLayout layout = Layout(shaped);
    std::vector<uint32_t> clusters = VisualClusters(layout);
    // The string itself already holds the letters from left to right, so offsets rise here, where
    // unshaped Arabic has them falling. Reordering it again would turn the text round.
    EXPECT_TRUE(std::is_sorted(clusters.begin(), clusters.end())) << "already in visual order";
    EXPECT_TRUE(layout.lines[0].rightToLeft);

    // The wider word plus 1 lets either word fit on a line but not both together.
    const float word = std::max(Width(ArabicShaper::Shape("سلام")), Width(ArabicShaper::Shape("عليكم")));
    TextLayout wrapped = Layout(shaped, word + 1);
    // Lines are taken from the end of the string, so the first line's byte range lies after the
    // second's.
    EXPECT_EQ(LineTexts(shaped, wrapped),
              (std::vector<std::string>{ArabicShaper::Shape("سلام"), ArabicShaper::Shape("عليكم")}))
        << "the first line holds the first word, which visual order keeps at the right end";
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesBetweenCjkCharactersAndAtLineFeeds) {
    const float em = SIZE;  // CJK characters are one em wide
    const struct {
        std::string text;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", Width("one two") + 1, {"one two", "three"}},
        {"one two three", Width("one two") - 1, {"one", "two", "three"}},
        {"one  two   ", Width("one  two") + 1, {"one  two"}},
        {"well-known", Width("well-known") - 1, {"well-", "known"}},
        {"こんにちは世界", 3 * em + 1, {"こんに", "ちは世", "界"}},
        {"これは。テスト", 3 * em + 1, {"これ", "は。テ", "スト"}},  // 。 never starts a line
        {"「日本」です", 2 * em + 1, {"「日", "本」", "です"}},      // nor 「 ends one
        {"Play 日本語", Width("Play 日") + 1, {"Play 日", "本語"}},
        {"a\nb", 0, {"a", "b"}},
        {"a\r\n\nb\n", 0, {"a", "", "b", ""}},
        {"one two three", 0, {"one two three"}},
        {"  indented", Width("  inden"), {"  inden", "ted"}},
    };
    for (const auto& c : cases) {
        TextLayout layout = Layout(c.text, c.maxWidth);
        EXPECT_EQ(LineTexts(c.text, layout), c.lines) << c.text;
        // Without a limit there is no width to hold the lines to.
        if (c.maxWidth <= 0) continue;
        for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.maxWidth + 0.01f) << c.text;
    }
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineIsCutBetweenLetters) {
    const std::string word = "Supercalifragilistic";
    const float maxWidth = Width("Super") + 1;
    TextLayout layout = Layout(word, maxWidth);
    ASSERT_GT(layout.lines.size(), 2u);
    // Joining the pieces must give back the word, so the cuts lose no letter and add no hyphen.
    std::string joined;
    for (const std::string& line : LineTexts(word, layout)) joined += line;
    EXPECT_EQ(joined, word);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, maxWidth);

    // No letter fits into a width of 1, yet each line has to take at least one, or the breaking
    // would never get to the end.
    TextLayout tiny = Layout("ab", 1);
    EXPECT_EQ(LineTexts("ab", tiny), (std::vector<std::string>{"a", "b"}))
        << "a letter wider than the line stands alone";
}

TEST_F(TextLayoutTest, WrappedArabicStartsWithItsFirstWord) {
    const std::string text = "سلام عليكم يا صديقي";
    TextLayout layout = Layout(text, Width("سلام عليكم") + 1);
    // Lines must be chosen in reading order and only then reordered one by one. Reordering the
    // whole paragraph first would put its last words on the first line.
    EXPECT_EQ(LineTexts(text, layout), (std::vector<std::string>{"سلام عليكم", "يا صديقي"}));
    for (const PositionedGlyph& g : layout.glyphs) {
        if (g.line != 1) continue;
        // The second line starts at byte 20: two words of 8 and 10 bytes, each followed by a
        // space.
        EXPECT_GE(g.cluster, text.find("يا")) << "each line draws only its own words";
    }
}

TEST_F(TextLayoutTest, LinesStackByLineHeightAndAlign) {
    const std::string text = "a\nlonger line";
    TextLayoutSettings settings;
    settings.fontSize = SIZE;
    settings.alignment = TextAlignment::Center;
    TextLayout centered = LayoutText(text, *font, settings);
    const FontMetrics metrics = font->Metrics(SIZE);
    ASSERT_EQ(centered.lines.size(), 2u);
    EXPECT_FLOAT_EQ(centered.lineHeight, metrics.lineHeight);
    // Baselines are measured downwards from the top of the text, so the first lies one ascender
    // below it.
    EXPECT_FLOAT_EQ(centered.lines[0].baseline, metrics.ascender);
    EXPECT_FLOAT_EQ(centered.lines[1].baseline, metrics.ascender + metrics.lineHeight);
    // One full line height between the two baselines, plus the ascender above the first and the
    // descender below the last, which is negative and therefore subtracted.
    EXPECT_FLOAT_EQ(centered.size.y, metrics.lineHeight + metrics.ascender - metrics.descender);
    EXPECT_FLOAT_EQ(centered.size.x, centered.lines[1].width);
    // With no maxWidth the widest line sets the width to centre in.
    EXPECT_FLOAT_EQ(centered.lines[0].x, (centered.lines[1].width - centered.lines[0].width) / 2);
    // Glyph positions already include the line's offset, so nothing has to be added when drawing.
    EXPECT_FLOAT_EQ(centered.glyphs[0].x, centered.lines[0].x);
    EXPECT_FLOAT_EQ(centered.glyphs[0].y, centered.lines[0].baseline);

    settings.alignment = TextAlignment::Right;
    settings.maxWidth = 1000;
    settings.lineSpacing = 1.5f;
    TextLayout right = LayoutText(text, *font, settings);
    // With a maxWidth the lines align to that limit of 1000, not to the widest line.
    EXPECT_FLOAT_EQ(right.lines[1].x + right.lines[1].width, 1000);
    EXPECT_FLOAT_EQ(right.lines[1].baseline - right.lines[0].baseline, 1.5f * metrics.lineHeight);
    // Measuring must agree with laying out, or boxes sized from it would not fit their text.
    EXPECT_EQ(MeasureText(text, *font, settings).x, right.size.x);
}

TEST_F(TextLayoutTest, InlineObjectsTakeTheirGivenWidth) {
    const std::string text = "Get 100 \xEF\xBF\xBC now";  // U+FFFC where the money sprite goes
    TextLayoutSettings settings;
    settings.fontSize = SIZE;
    // One width for each object character, in the order they occur; the glyph's objectIndex refers
    // to this list.
    settings.objectAdvances = {80};
    TextLayout layout = LayoutText(text, *font, settings);
    auto object = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                               [](const auto& g) { return g.objectIndex == 0; });
    // Must come before the lines below, which follow the iterator.
    ASSERT_NE(object, layout.glyphs.end());
    // An object has no face, so code that draws glyphs has to test for null before using it.
    EXPECT_EQ(object->face, nullptr);
    EXPECT_FLOAT_EQ(object->advance, 80);
    EXPECT_EQ(object->cluster, text.find('\xEF'));
    EXPECT_FLOAT_EQ((object + 1)->x - object->x, 80) << "the text after it moves over";

    settings.objectAdvances.clear();
    TextLayout unsized = LayoutText(text, *font, settings);
    // The default of one em is 50 here against the given 80, so the text becomes 30 narrower.
    EXPECT_FLOAT_EQ(unsized.size.x - layout.size.x, SIZE - 80) << "an object without a width is one em";
}

TEST_F(TextLayoutTest, EmptyAndMalformedTextLayOutSafely) {
    // Empty text gives no lines at all, so callers cannot count on lines[0].
    EXPECT_TRUE(Layout("").lines.empty());
    EXPECT_EQ(Layout("").size.x, 0);
    EXPECT_TRUE(Layout("\r").glyphs.empty());
    TextLayoutSettings zero;
    zero.fontSize = 0;
    EXPECT_TRUE(LayoutText("text", *font, zero).glyphs.empty());

    const std::string broken = "a\xFF\xC3z";  // a stray byte and a cut-off sequence
    // The second bad byte announces a two-byte character, but 'z' cannot continue it. Only the
    // announcing byte is replaced and 'z' is kept, so the four bytes give four glyphs.
    TextLayout layout = Layout(broken);
    EXPECT_EQ(VisualClusters(layout), (std::vector<uint32_t>{0, 1, 2, 3}))
        << "each bad byte shows as one U+FFFD";

    FontAsset unloaded;
    // A font without a face is an error and throws, unlike empty text or a size of 0, which give
    // an empty layout.
    EXPECT_THROW(LayoutText("text", unloaded, {}), FontError);
}

// Layouts are built in lists kept from one layout to the next (a counter's label changes its text
// often): whatever text came before, a layout is the one a fresh thread makes, and once the lists
// have grown, laying the same texts out again allocates nothing.
TEST_F(TextLayoutTest, ALayoutMadeInKeptStorageIsTheOneAFreshThreadMakes) {
    // The order matters: a long text with several lines and both directions comes first, and
    // shorter, object-bearing and empty ones follow, so anything left over from an earlier text
    // would show up in a later one.
    const std::vector<std::string> texts = {
        "A first paragraph long enough to wrap\nشكرا لك Drizzle 2\n\nlast",
        ArabicShaper::Shape("سلام عليكم"),
        "Get 100 \xEF\xBF\xBC now",
        "こんにちは世界、こんにちは",
        "",
        "10",
    };
    TextLayoutSettings settings;
    settings.fontSize = SIZE;
    settings.maxWidth = 400;
    settings.objectAdvances = {80};
    // Compares every field with ==, not with a tolerance, because both layouts come from the same
    // calculation. The size assertions guard the loops that index both lists; when one fails it
    // leaves only this lambda.
    auto expectSame = [](const TextLayout& fresh, const TextLayout& kept, const std::string& text) {
        ASSERT_EQ(fresh.glyphs.size(), kept.glyphs.size()) << text;
        for (size_t i = 0; i < fresh.glyphs.size(); ++i) {
            const PositionedGlyph &a = fresh.glyphs[i], &b = kept.glyphs[i];
            EXPECT_TRUE(a.face == b.face && a.glyph == b.glyph && a.x == b.x && a.y == b.y &&
                        a.advance == b.advance && a.cluster == b.cluster && a.line == b.line &&
                        a.objectIndex == b.objectIndex)
                << text << ": glyph " << i;
        }
        ASSERT_EQ(fresh.lines.size(), kept.lines.size()) << text;
        for (size_t i = 0; i < fresh.lines.size(); ++i) {
            const TextLine &a = fresh.lines[i], &b = kept.lines[i];
            EXPECT_TRUE(a.firstGlyph == b.firstGlyph && a.glyphCount == b.glyphCount && a.x == b.x &&
                        a.width == b.width && a.baseline == b.baseline && a.byteStart == b.byteStart &&
                        a.byteEnd == b.byteEnd && a.rightToLeft == b.rightToLeft)
                << text << ": line " << i;
        }
        EXPECT_EQ(fresh.size.x, kept.size.x) << text;
        EXPECT_EQ(fresh.size.y, kept.size.y) << text;
        EXPECT_EQ(fresh.faces, kept.faces) << text;
    };
    TextLayout kept;
    for (const std::string& text : texts) {
        TextLayout fresh;
        // A new thread starts with none of the kept lists. It is joined at once, so the font is
        // never used from two threads together.
        std::thread([&] { fresh = LayoutText(text, *font, settings); }).join();
        // The same object is passed each time, so it has to be emptied and refilled, not added to.
        LayoutText(text, *font, settings, kept);
        expectSame(fresh, kept, text);
    }
    // The loop above has already grown every list to what these texts need. Only layout calls
    // stand between the two readings, since anything else that allocates would be counted too.
    const uint64_t before = AllocationCounter::Count();
    for (const std::string& text : texts) LayoutText(text, *font, settings, kept);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}

}  // namespace
}  // namespace engine::test
