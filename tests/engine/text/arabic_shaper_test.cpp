#include <gtest/gtest.h>

#include "engine/text/arabic_shaper.h"
#include "engine/text/utf8.h"

namespace engine::test {
namespace {

std::vector<uint32_t> CodePoints(const std::string& text) {
    return DecodeUtf8(text).codepoints;
}

TEST(ArabicShaperTest, LettersTakeTheFormOfTheirPlaceInTheWord) {
    const struct {
        const char* word;
        std::vector<uint32_t> forms;  // logical order
    } cases[] = {
        {"ب", {0xFE8F}},                    // isolated
        {"بب", {0xFE91, 0xFE90}},           // initial, final
        {"ببب", {0xFE91, 0xFE92, 0xFE90}},  // medial between them
        {"محمد", {0xFEE3, 0xFEA4, 0xFEE4, 0xFEAA}},
        {"مرحبا", {0xFEE3, 0xFEAE, 0xFEA3, 0xFE92, 0xFE8E}},  // reh joins only the letter before it
        {"كتاب", {0xFEDB, 0xFE98, 0xFE8E, 0xFE8F}},
        {"ء", {0xFE80}},                     // hamza never joins
        {"سلام", {0xFEB3, 0xFEFC, 0xFEE1}},  // lam-alef ligature, final after seen
        {"لا", {0xFEFB}},                    // the ligature alone
        {"لأ", {0xFEF7}},
        {"الله", {0xFE8D, 0xFEDF, 0xFEE0, 0xFEEA}},
        {"بَب", {0xFE91, 0x064E, 0xFE90}},   // a mark does not break the join
        {"بـ", {0xFE91, 0x0640}},           // tatweel joins
        {"پی", {0xFB58, 0xFBFD}},           // Persian letters from Forms-A
        {"a1 ب", {'a', '1', ' ', 0xFE8F}},  // anything else passes through
    };
    for (const auto& c : cases) EXPECT_EQ(CodePoints(ArabicShaper::Join(c.word)), c.forms) << c.word;
}

TEST(ArabicShaperTest, ShapedTextIsInVisualOrder) {
    const struct {
        std::string text;
        std::vector<uint32_t> visual;  // left to right
    } cases[] = {
        {"سلام", {0xFEE1, 0xFEFC, 0xFEB3}},
        {"سلام 123", {'1', '2', '3', ' ', 0xFEE1, 0xFEFC, 0xFEB3}},  // numbers keep their order
        {"سلام abc", {'a', 'b', 'c', ' ', 0xFEE1, 0xFEFC, 0xFEB3}},
        {"(سلام)", {'(', 0xFEE1, 0xFEFC, 0xFEB3, ')'}},       // brackets mirrored
        {"بَب", {0xFE90, 0xFE91, 0x064E}},                     // marks stay after their letter
        {"سلام\nب", {0xFEE1, 0xFEFC, 0xFEB3, '\n', 0xFE8F}},  // lines keep their order
        {"Hello", {'H', 'e', 'l', 'l', 'o'}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CodePoints(ArabicShaper::Shape(c.text)), c.visual) << c.text;
}

TEST(ArabicShaperTest, RecognisesItsOwnOutput) {
    EXPECT_TRUE(ArabicShaper::IsShaped(ArabicShaper::Shape("مرحبا بالعالم")));
    EXPECT_FALSE(ArabicShaper::IsShaped("مرحبا"));
    EXPECT_FALSE(ArabicShaper::IsShaped("Hello"));
    EXPECT_FALSE(ArabicShaper::IsShaped(""));
}

}  // namespace
}  // namespace engine::test
