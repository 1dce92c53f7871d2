/*
 * Checks number and text conversion both ways: parsing takes the whole text or fails, and writing
 * gives the shortest text that parses back to the same value, or at most a given number of digits.
 */
#include "engine/core/float_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FloatText, ParsesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"1.5", true, 1.5f}, {"-2", true, -2.0f}, {"1e3", true, 1000.0f}, {".25", true, 0.25f},
        {"+1", false, 0},    {" 1", false, 0},    {"1 ", false, 0},       {"1x", false, 0},
        {"0x10", false, 0},  {"", false, 0},      {"abc", false, 0},      {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        // A marker value: a failed parse must leave the output as it was.
        float value = 7.0f;
        EXPECT_EQ(ParseFloatText(c.text, value), c.ok) << c.text;
        EXPECT_FLOAT_EQ(value, c.ok ? c.value : 7.0f) << c.text;
    }
    double big = 0;
    // The range follows the output type; 1e300 fits a double but no float.
    EXPECT_TRUE(ParseFloatText("1e300", big));
    EXPECT_DOUBLE_EQ(big, 1e300);
}

TEST(FloatText, WritesTheShortestTextThatReadsBack) {
    EXPECT_EQ(FloatText(0.1f), "0.1");
    EXPECT_EQ(FloatText(2.0f), "2");
    EXPECT_EQ(FloatText(-0.5f), "-0.5");
    EXPECT_EQ(FloatText(1e20f), "1e+20");
    for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, 3.4e38f, 1e-30f}) {
        float back = 0;
        ASSERT_TRUE(ParseFloatText(FloatText(v), back)) << FloatText(v);
        // Exact equality on purpose, since a nearly equal value would mean digits were lost.
        EXPECT_EQ(back, v) << FloatText(v);
    }
}

TEST(FloatText, WritesAtMostTheDigitsAsked) {
    EXPECT_EQ(FloatText(1.0f / 3.0f, 7), "0.3333333");
    // Four digits stand before the point but only three are allowed, so the exponent form is used.
    EXPECT_EQ(FloatText(1234.5f, 3), "1.23e+03");
    EXPECT_EQ(FloatText(0.5f, 7), "0.5");
}

}  // namespace
}  // namespace engine
