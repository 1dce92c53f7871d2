/*
 * Checks how RichText::Parse splits markup into text, sprite and line break runs, and how
 * PlainText strips it. Describe flattens a run list into one string, so a table row needs only the
 * markup and the expected text, and a failure prints both in readable form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/ui/rich_text.h"

namespace engine::test {
namespace {

// Runs as text: "|" between runs, "{name}" a sprite, "/" a line break, "[#RRGGBBAA]" before a
// run a colour tag set.
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& run : runs) {
        if (!out.empty()) out += "|";
        if (run.tagged) {
            // The tag takes 11 characters and a terminating NUL for channels between 0 and 1.
            char hex[16];
            // Rounds instead of truncating, so that 0x80, stored as 128 / 255, comes back as 128
            // even if the float product lands just under it.
            auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
            std::snprintf(hex, sizeof hex, "[#%02X%02X%02X%02X]", byte(run.color.r), byte(run.color.g),
                          byte(run.color.b), byte(run.color.a));
            out += hex;
        }
        if (run.kind == RichTextRun::Kind::Sprite) out += "{" + run.text + "}";
        if (run.kind == RichTextRun::Kind::LineBreak) out += "/";
        if (run.kind == RichTextRun::Kind::Text) out += run.text;
    }
    return out;
}

TEST(RichTextTest, ParsesSpriteColourAndLineBreakTags) {
    struct Case {
        const char* markup;
        const char* expected;
    };
    // Colours nest: a closing tag returns to the enclosing colour, and the outermost one to the
    // untagged base. A closing tag with nothing open is dropped, while unknown or malformed tags
    // stay in the text as written. A carriage return with a newline counts as one break.
    const Case cases[] = {
        {"claim <sprite name=\"money\"> 120", "claim |{money}| 120"},
        {"CLAIM \n<sprite name=\"money\"> 480", "CLAIM |/|{money}| 480"},
        {"2100 <sprite name=money>", "2100 |{money}"},
        {"<sprite name='coin' tint=1>", "{coin}"},
        {"a\\nb<br>c<BR>d\r\ne", "a|/|b|/|c|/|d|/|e"},
        {"<color=#FF0000>red</color> plain", "[#FF0000FF]red| plain"},
        {"<color=#00FF00>g<color=#0000FF>b</color>g</color>!", "[#00FF00FF]g|[#0000FFFF]b|[#00FF00FF]g|!"},
        {"<color=#F00>s</color><color=#FF000080>h</color><color=\"#0000ff\">q</color><color=Red>n",
         "[#FF0000FF]s|[#FF000080]h|[#0000FFFF]q|[#FF0000FF]n"},
        {"<color=#FF0000><sprite name=\"money\"></color>", "[#FF0000FF]{money}"},
        {"</color>x", "x"},
        {"<b>bold</b> <color=nope>x <sprite=1> <sprite name=\"\">",
         "<b>bold</b> <color=nope>x <sprite=1> <sprite name=\"\">"},
        {"a < b > c <unclosed", "a < b > c <unclosed"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(RichText::Parse(c.markup, Color::White())), c.expected) << c.markup;
    }
}

TEST(RichTextTest, UntaggedRunsTakeTheBaseColourAndPlainTextDropsMarkup) {
    // No channel is 0 or 1, so the base cannot be mistaken for white or another plain default.
    Color base{0.2f, 0.4f, 0.6f, 0.5f};
    auto runs = RichText::Parse("x<color=#FFFFFF>y</color>z", base);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].color, base);
    EXPECT_FALSE(runs[0].tagged);
    EXPECT_EQ(runs[2].color, base);
    // Removing the sprite leaves the spaces on both its sides, hence two in a row; the backslash
    // and n become a real newline.
    EXPECT_EQ(RichText::PlainText("claim <sprite name=\"money\"> <color=#FF0000>1</color>\\n2"),
              "claim  1\n2");
}

}  // namespace
}  // namespace engine::test
