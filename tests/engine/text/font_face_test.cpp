/*
 * Checks a single font face: opening a file, choosing a face of a collection, reading metrics, and
 * drawing glyphs as coverage bitmaps. Characters are first turned into glyph indices, and it is
 * those that Advance and Rasterize take. Files that cannot be used must raise FontError with a
 * message naming the file and the reason, which LoadFailure turns into a string for comparison.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/text/font_face.h"
#include "text_test_support.h"

namespace engine::test {
namespace {

// Gives the message of the FontError, or an empty string if the face loads. The empty result
// matches no expected text, so an unexpected success fails the caller's check; an exception of
// another type passes through and fails the test.
std::string LoadFailure(const std::filesystem::path& file, int faceIndex = 0) {
    try {
        FontFace::Load(file, faceIndex);
    } catch (const FontError& e) {
        return e.what();
    }
    return "";
}

TEST(FontFaceTest, ReadsMetricsAndGlyphsOfAFace) {
    auto face = FontFace::Load(GeneratedFontsDir() / "NotoSans-Regular.ttf");
    EXPECT_EQ(face->FamilyName(), "Noto Sans");
    EXPECT_TRUE(face->HasGlyph(U'A'));
    EXPECT_TRUE(face->HasGlyph(U'Ж'));
    EXPECT_TRUE(face->HasGlyph(U'ệ'));
    EXPECT_FALSE(face->HasGlyph(U'日'));
    // Index 0 is the glyph fonts reserve for missing characters, so it doubles as "not found".
    EXPECT_EQ(face->GlyphIndex(U'日'), 0u);

    FontMetrics m = face->Metrics(100);
    EXPECT_GT(m.ascender, 50);
    EXPECT_LT(m.descender, 0);
    // The descender is negative, so subtracting it adds the part below the baseline: 80 and -20
    // would need a line of at least 100.
    EXPECT_GE(m.lineHeight, m.ascender - m.descender);
    // Holds only if metrics are not rounded to whole pixels separately at each size.
    EXPECT_FLOAT_EQ(face->Metrics(200).lineHeight, 2 * m.lineHeight) << "metrics scale with the size";
    EXPECT_NEAR(face->Advance(face->GlyphIndex(U'M'), 64), 2 * face->Advance(face->GlyphIndex(U'M'), 32),
                1e-3);
}

TEST(FontFaceTest, CollectionFacesAreChosenByIndex) {
    const char* families[] = {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC", "Noto Sans CJK TC"};
    for (int i = 0; i < 4; ++i) {
        auto face = FontFace::Load(GeneratedFontsDir() / "NotoSansCJK-Regular.ttc", i);
        EXPECT_EQ(face->FamilyName(), families[i]);
        // All four faces cover the Han, Hangul and kana samples, so coverage cannot tell them
        // apart; the family name does.
        EXPECT_TRUE(face->HasGlyph(U'語') && face->HasGlyph(U'한') && face->HasGlyph(U'か'));
    }
}

TEST(FontFaceTest, RasterisesCoverageAtTheAskedSize) {
    auto face = FontFace::Load(GeneratedFontsDir() / "NotoSans-Regular.ttf");
    GlyphBitmap small = face->Rasterize(face->GlyphIndex(U'H'), 24);
    GlyphBitmap large = face->Rasterize(face->GlyphIndex(U'H'), 96);
    // An empty bitmap would satisfy the next check with 0 == 0, so it is ruled out first.
    ASSERT_GT(small.width, 0);
    ASSERT_EQ(small.pixels.size(), static_cast<size_t>(small.width * small.height));
    // Four times the size gives about four times the height; the tolerance absorbs edges rounded
    // to whole pixels.
    EXPECT_NEAR(large.height, 4 * small.height, 4);
    EXPECT_NEAR(large.top, 0.714 * 96, 3) << "cap height of Noto Sans above the baseline";
    EXPECT_EQ(*std::max_element(large.pixels.begin(), large.pixels.end()), 255) << "stems are fully covered";
    // Rows start at the top, so index width / 2 is the middle of the first row, above the bar of
    // the H.
    EXPECT_EQ(large.pixels[static_cast<size_t>(large.width / 2)], 0)
        << "between the stems at the top is empty";

    GlyphBitmap space = face->Rasterize(face->GlyphIndex(U' '), 48);
    // A blank glyph is a valid result with no pixels, unlike the size of 0 below, which throws.
    EXPECT_EQ(space.width * space.height, 0);
    EXPECT_THROW(face->Rasterize(face->GlyphIndex(U'H'), 0), FontError);
}

TEST(FontFaceTest, RefusesFilesThatAreNotUsableFonts) {
    const auto dir = std::filesystem::temp_directory_path() / "drizzle_font_face_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "empty.ttf").close();
    {
        // A real font cut short: the table directory points past the end.
        std::ifstream in(GeneratedFontsDir() / "NotoSans-Regular.ttf", std::ios::binary);
        std::string head(200, '\0');
        in.read(head.data(), 200);
        std::ofstream(dir / "truncated.ttf", std::ios::binary) << head;
    }
    // The directory itself counts as a file that "does not exist". Both ends of the index range
    // are tried: 10 faces allow 0 to 9, so 12 is too high, and -1 is too low.
    struct Case {
        std::filesystem::path file;
        int faceIndex;
        const char* expected;
    } cases[] = {
        {dir / "nothing.ttf", 0, "does not exist"},
        {dir / "empty.ttf", 0, "is empty"},
        {std::filesystem::path(DRIZZLE_TEST_DATA_DIR) / "resources/Fonts/not_a_font.ttf", 0,
         "is not a font FreeType can read"},
        {dir / "truncated.ttf", 0, "is not a font FreeType can read"},
        {dir, 0, "does not exist"},
        {GeneratedFontsDir() / "NotoSansCJK-Regular.ttc", 12, "has 10 face(s); there is no face 12"},
        {GeneratedFontsDir() / "NotoSans-Regular.ttf", -1, "has no face -1"},
    };
    for (const Case& c : cases) {
        std::string message = LoadFailure(c.file, c.faceIndex);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.file << ": " << message;
        EXPECT_NE(message.find(c.file.filename().string()), std::string::npos)
            << "names the file: " << message;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
