/*
 * Checks how font assets are loaded from their JSON files, how they find a face for a character
 * through their fallbacks, and how broken ones are reported. A font asks its own face first and
 * then walks its chain of fallbacks, which are themselves font assets shared through the resource
 * cache. The chain has to stay finite even when the lists point at each other. Refusals are
 * compared by fragments of the message, since full paths differ between machines.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/text/font_asset.h"
#include "text_test_support.h"

namespace engine::test {
namespace {

class FontAssetTest : public TextTest {};

// Default and NotoSans are separate assets although both report the family "Noto Sans", so the
// chain below lists both.
TEST_F(FontAssetTest, ShippedFontsLoadWithTheirFacesAndFallbacks) {
    const struct {
        const char* path;
        const char* family;
    } fonts[] = {
        {"Fonts/NotoSans", "Noto Sans"},
        {"Fonts/DejaVuSans", "DejaVu Sans"},
        {"Fonts/NotoSansArabic", "Noto Sans Arabic"},
        {"Fonts/NotoSansCJKJP", "Noto Sans CJK JP"},
        {"Fonts/NotoSansCJKKR", "Noto Sans CJK KR"},
        {"Fonts/NotoSansCJKSC", "Noto Sans CJK SC"},
        {"Fonts/NotoSansCJKTC", "Noto Sans CJK TC"},
        {"Fonts/Default", "Noto Sans"},
    };
    for (const auto& f : fonts) {
        auto font = LoadFont(f.path);
        // Stops the test here, because the next lines would follow a null pointer.
        ASSERT_TRUE(font && font->Face()) << f.path;
        EXPECT_EQ(font->Face()->FamilyName(), f.family);
        EXPECT_EQ(font->size, 64);
    }
    std::vector<std::string> chain;
    for (const FontAsset* font : LoadFont("Fonts/Default")->Chain()) chain.push_back(font->ResourcePath());
    // Arabic comes before NotoSans because a fallback's own fallbacks are visited before its next
    // sibling: NotoSansArabic itself falls back to NotoSans.
    EXPECT_EQ(chain, (std::vector<std::string>{"Fonts/Default", "Fonts/NotoSansArabic", "Fonts/NotoSans",
                                               "Fonts/DejaVuSans", "Fonts/NotoSansCJKJP"}))
        << "depth first, each font once";
    // Compares pointers, not contents: both loads must yield the same object.
    EXPECT_EQ(LoadFont("Fonts/NotoSansArabic")->fallbacks.at(0), LoadFont("Fonts/NotoSans"))
        << "shared through the cache";
}

TEST_F(FontAssetTest, MissingGlyphsComeFromTheFirstFallbackThatHasThem) {
    auto latin = LoadFont("Fonts/TestLatinWithJapanese");
    ASSERT_TRUE(latin);
    EXPECT_EQ(latin->size, 48);
    EXPECT_EQ(latin->FaceFor(U'A'), latin->Face().get());
    ASSERT_TRUE(latin->FaceFor(U'日'));
    // The font's own face lacks this character, so the answer comes from a fallback's face.
    EXPECT_EQ(latin->FaceFor(U'日')->FamilyName(), "Noto Sans CJK JP");
    EXPECT_EQ(latin->FaceFor(U'\U0010FFFD'), nullptr) << "no font has a private-use character of plane 16";
}

TEST_F(FontAssetTest, FallbackListsReplacedAtRunTimeMayLoop) {
    auto latin = FontFile("NotoSans-Regular.ttf");
    auto arabic = FontFile("NotoSansArabic-Regular.ttf");
    // Set directly on loaded objects, these lists bypass the check that refuses a cycle between
    // files, so the walk itself has to skip fonts it has already visited. With two fonts pointing
    // at each other it ends after 2.
    latin->fallbacks = {arabic};
    arabic->fallbacks = {latin};
    EXPECT_EQ(latin->Chain().size(), 2u);
    EXPECT_EQ(latin->FaceFor(U'ب'), arabic->Face().get());
    // Neither font has the character, so this lookup has to go through the whole loop and still
    // return.
    EXPECT_EQ(latin->FaceFor(U'日'), nullptr);
    arabic->fallbacks.clear();  // shared pointers in a loop would keep both alive
}

TEST_F(FontAssetTest, BrokenFontAssetsAreRefusedNamingFileFieldAndProblem) {
    // Each fragment must occur in the message, in no particular order. Where a message contains a
    // full path, it is split around the part that varies.
    const struct {
        const char* path;
        std::vector<const char*> expected;
    } cases[] = {
        {"Fonts/TestMissing",
         {"TestMissing.json: field 'file': font file 'NoSuchFont.ttf' not found; looked for"}},
        {"Fonts/TestCorrupt",
         {"TestCorrupt.json: field 'file': font file '", "not_a_font.ttf' is not a font FreeType can read"}},
        {"Fonts/TestOutside", {"field 'file'", "must be a path inside the asset folders"}},
        {"Fonts/TestAbsolute", {"must be a path inside the asset folders"}},
        {"Fonts/TestBadFaceIndex", {"NotoSansCJK-Regular.ttc' has 10 face(s); there is no face 40"}},
        {"Fonts/TestZeroSize", {"field 'size': expected a positive pixel size, got 0"}},
        {"Fonts/TestCycleA",
         {"TestCycleA.json: field 'fallbacks': fallback 'Fonts/TestCycleB' cannot be loaded",
          "'Fonts/TestCycleA' -> 'Fonts/TestCycleB' -> 'Fonts/TestCycleA': an asset that refers to itself"}},
        {"Fonts/TestFallbackNotFont", {"fallback 'Fonts/TestPlain' is not a FontAsset"}},
        {"Fonts/TestFallbackMissing", {"field 'fallbacks': no asset at resource path 'Fonts/TestNowhere'"}},
        {"Fonts/TestFallbackBroken",
         {"fallback 'Fonts/TestCorrupt' cannot be loaded", "not_a_font.ttf' is not a font"}},
    };
    for (const auto& c : cases) {
        std::string message = LoadError(c.path);
        for (const char* part : c.expected)
            EXPECT_NE(message.find(part), std::string::npos) << c.path << ": " << message;
    }
    // The static call reports failure with a null pointer, whereas LoadError above gets the same
    // font's problem as a message.
    EXPECT_EQ(Resources::Load<FontAsset>("Fonts/TestCorrupt"), nullptr)
        << "the static face logs and gives none";
    EXPECT_TRUE(LoadFont("Fonts/NotoSans")) << "a refused font leaves the others usable";
}

TEST_F(FontAssetTest, AStreamingFontNamesAResourcesFileByItsPathFromTheirRoot) {
    // As the font bundles do, so the languages of one font collection share one copy of it.
    auto shared = std::dynamic_pointer_cast<FontAsset>(
        ResourceCache::LoadFile(Resources::StreamingFile("Shared/TestFromResources.json")));
    ASSERT_TRUE(shared && shared->Face());
    EXPECT_EQ(shared->Face()->FamilyName(), "Noto Sans CJK SC") << "its own face of the collection";
    try {
        ResourceCache::LoadFile(Resources::StreamingFile("Shared/TestNowhere.json"));
        ADD_FAILURE() << "a missing file loads";
    } catch (const DataError& e) {
        const std::string message = e.what();
        // The file name alone would not show where the search went, so the folder is part of the
        // expected text.
        EXPECT_NE(message.find("resources/Fonts/NoSuchFont.ttf"), std::string::npos)
            << "the resources are among the places looked in: " << message;
    }
}

}  // namespace
}  // namespace engine::test
