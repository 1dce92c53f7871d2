/*
 * Checks how level text is cut into tokens and how these reach a level's LoadData hook. The
 * LevelTest cases load a string into a TestLevel, which records each hook call, and then look at
 * the static scratch list. The last test calls the tokenizer alone over a table of texts. Line
 * ends and other white space separate tokens alike, so the hook learns nothing about lines.
 */
#include "game/level/level_generic.h"

#include "level_test_support.h"

namespace game_test {
namespace {

using Tokens = std::vector<std::string>;

TEST_F(LevelTest, FourLinesOfDataGiveFiveTokensInOneCall) {
    level->LoadData(std::string("a b\n\n\tc  d\ne"));
    ASSERT_EQ(level->dataCalls.size(), 1u);
    EXPECT_EQ(level->dataCalls[0], (Tokens{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(level->numTokens[0], 5);
    EXPECT_TRUE(TestLevel::tokens.empty()) << "the scratch list is cleared after the call";
}

TEST_F(LevelTest, DataOfOnlyWhiteSpaceGivesOneCallWithNoTokens) {
    level->LoadData(std::string(" \t\r\n\r\n \u00A0\n"));
    ASSERT_EQ(level->dataCalls.size(), 1u);
    EXPECT_TRUE(level->dataCalls[0].empty());
    EXPECT_EQ(level->numTokens[0], 0);
}

TEST_F(LevelTest, AFailureInsideTheHookPassesOnAndLeavesNoTokensBehind) {
    // The hook records its call and then throws. The list is static, so tokens left in it could
    // leak into another load.
    level->throwInLoadData = true;
    EXPECT_THROW(level->LoadData(std::string("x y")), std::runtime_error);
    EXPECT_TRUE(TestLevel::tokens.empty());
}

TEST(LevelDataTokenizerTest, LineEndsAndWhiteSpaceEndTokens) {
    struct Case {
        const char* name;
        std::string text;
        Tokens tokens;
    };
    // White space is judged by whole characters, not bytes: U+3000 is E3 80 80 in UTF-8 and
    // separates, while the cut sequence E3 80 stays as a token.
    const Case cases[] = {
        {"LF", "a\nb", {"a", "b"}},
        {"CR", "a\rb", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "b"}},
        {"vertical tab and form feed", "a\vb\fc", {"a", "b", "c"}},
        {"no-break space", "a\u00A0b", {"a", "b"}},
        {"next line inside a line", "a\u0085b", {"a", "b"}},
        {"ideographic space", "\u6C34\u3000\u82B1", {"\u6C34", "\u82B1"}},
        {"en quad to hair space", "a\u2000b\u200Ac", {"a", "b", "c"}},
        {"line and paragraph separators", "a\u2028b\u2029c", {"a", "b", "c"}},
        {"narrow and math spaces", "a\u202Fb\u205Fc", {"a", "b", "c"}},
        {"zero-width space is no white space", "a\u200Bb", {"a\u200Bb"}},
        {"punctuation stays in the token", "x=1,y=2", {"x=1,y=2"}},
        {"a bad byte is a token character", "a\xFF b", {"a\xFF", "b"}},
        {"a cut sequence is kept", "a \xE3\x80", {"a", "\xE3\x80"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        Tokens tokens;
        Base::TokenizeLevelData(c.text, tokens);
        EXPECT_EQ(tokens, c.tokens) << c.name;
    }
}

}  // namespace
}  // namespace game_test
