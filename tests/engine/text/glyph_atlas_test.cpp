/*
 * Checks that the atlas packs rasterised glyphs onto square pages, hands back the same entry for a
 * repeated request, and counts versions so that users can tell when pixels changed. An entry is
 * identified by face, glyph index and size together. Add rasterises and packs on first use, Find
 * only looks, and Clear drops everything while the version still moves forward.
 */
#include <gtest/gtest.h>

#include "engine/text/glyph_atlas.h"
#include "text_test_support.h"

namespace engine::test {
namespace {

// One request to the atlas and its answer. The face is a raw pointer, kept valid by the fixture's
// shared pointers, and the answer is a copy.
struct Placed {
    const FontFace* face;
    uint32_t glyph;
    int size;
    AtlasGlyph where;
};

// Edges that merely touch do not count: with x = 1 and width 5 a glyph ends at 6, and a neighbour
// starting at 6 is clear of it. Glyphs on different pages never overlap.
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class GlyphAtlasTest : public ::testing::Test {
protected:
    std::shared_ptr<FontFace> latin = FontFace::Load(GeneratedFontsDir() / "NotoSans-Regular.ttf");
    std::shared_ptr<FontFace> cjk = FontFace::Load(GeneratedFontsDir() / "NotoSansCJK-Regular.ttc");
};

TEST_F(GlyphAtlasTest, PacksGlyphsOfManySizesOntoPagesWithoutOverlap) {
    constexpr int PAGE = 128;
    constexpr int PADDING = 1;
    GlyphAtlas atlas(PAGE, PADDING);
    std::vector<Placed> placed;
    const std::u32string characters = U"AQWgjy%@0189ÅЖЩ";
    for (int size : {12, 24, 40}) {
        for (char32_t c : characters) placed.push_back({latin.get(), latin->GlyphIndex(c), size, {}});
        for (char32_t c : U"日本語の鬱") placed.push_back({cjk.get(), cjk->GlyphIndex(c), size, {}});
    }
    // The requests are built first and added afterwards, so the packer sees small and large glyphs
    // of both faces on the same pages.
    for (Placed& p : placed) p.where = atlas.Add(*p.face, p.glyph, p.size);
    ASSERT_GT(atlas.PageCount(), 1) << "small pages so the packer has to open new ones";

    for (size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& a = placed[i].where;
        ASSERT_GE(a.page, 0);
        EXPECT_GE(a.x, PADDING);
        EXPECT_GE(a.y, PADDING);
        // Padding is kept at the far edge too: a glyph 30 wide may start anywhere from x = 1 to x
        // = 97 on a page of 128.
        EXPECT_LE(a.x + a.width + PADDING, PAGE);
        EXPECT_LE(a.y + a.height + PADDING, PAGE);
        EXPECT_FLOAT_EQ(a.u0, a.x / float(PAGE));
        EXPECT_FLOAT_EQ(a.v1, (a.y + a.height) / float(PAGE));
        for (size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(Overlap(a, placed[j].where)) << "glyphs " << i << " and " << j;
        }
        // The page holds exactly the rasterised coverage at that place.
        GlyphBitmap bitmap = placed[i].face->Rasterize(placed[i].glyph, placed[i].size);
        ASSERT_EQ(bitmap.width, a.width);
        const AtlasPage& page = atlas.Page(a.page);
        for (int row = 0; row < a.height; ++row) {
            // Pages are row by row with one byte a pixel, so a glyph at (1, 1) starts at 1 * 128 +
            // 1 = 129. The bitmap has its own, narrower row length.
            const uint8_t* inPage = &page.pixels[static_cast<size_t>((a.y + row) * PAGE + a.x)];
            ASSERT_TRUE(std::equal(inPage, inPage + a.width, bitmap.pixels.begin() + row * a.width))
                << "glyph " << i;
        }
    }
}

TEST_F(GlyphAtlasTest, GlyphsAreKeptOnceAndOnlyNewPixelsChangeTheVersion) {
    GlyphAtlas atlas(256);
    const uint32_t a = latin->GlyphIndex(U'a');
    const AtlasGlyph& first = atlas.Add(*latin, a, 32);
    const uint64_t version = atlas.Version();
    const uint64_t pageVersion = atlas.Page(0).version;
    // Compares addresses: a second Add must return the stored entry, not an equal copy.
    EXPECT_EQ(&atlas.Add(*latin, a, 32), &first);
    EXPECT_EQ(atlas.Find(*latin, a, 32), &first);
    EXPECT_EQ(atlas.Version(), version);

    const AtlasGlyph& space = atlas.Add(*latin, latin->GlyphIndex(U' '), 32);
    EXPECT_EQ(space.page, -1) << "nothing to draw, nothing packed";
    EXPECT_EQ(atlas.Version(), version);

    atlas.Add(*latin, a, 33);
    // The space counts although it took no room: 'a' at 32, the space at 32 and 'a' at 33 make
    // three.
    EXPECT_EQ(atlas.GlyphCount(), 3u) << "sizes are kept apart";
    EXPECT_GT(atlas.Page(0).version, pageVersion);
    EXPECT_EQ(atlas.Find(*cjk, a, 32), nullptr) << "faces are kept apart";

    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_EQ(atlas.Find(*latin, a, 32), nullptr);
    // If clearing set the version back, a user holding an old number could mistake the emptied
    // atlas for the one already seen.
    EXPECT_GT(atlas.Version(), version);
}

TEST_F(GlyphAtlasTest, RefusesGlyphsLargerThanAPage) {
    GlyphAtlas atlas(32);
    try {
        atlas.Add(*latin, latin->GlyphIndex(U'W'), 100);
        FAIL() << "expected FontError";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than an atlas page of 32 px"), std::string::npos)
            << e.what();
    }
    // A refused glyph must leave no entry behind, or a later Find would return a place that was
    // never filled.
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    EXPECT_THROW(GlyphAtlas(0), FontError);
    // Padding of 4 on both sides uses up all 8 pixels, leaving no room for a glyph.
    EXPECT_THROW(GlyphAtlas(8, 4), FontError);
}

}  // namespace
}  // namespace engine::test
