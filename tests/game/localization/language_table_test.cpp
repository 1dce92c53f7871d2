/*
 * Checks the text side of localization with plain strings and no running engine: how lines of the
 * form `id|text` become a map, and how text is put in upper case. Most table tests send a literal
 * through the local Fill helper, then look at the map and at the lines that were reported. Cases
 * sit in arrays, and each check prints the case's name or text, so a failure inside a loop can be
 * traced to its entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/localization/language_table.h"
#include "game/localization/text_case.h"

namespace {

struct Filled {
    LanguageTable::Contents contents;
    std::vector<std::pair<std::string, std::string>> malformed;
};

// Begins with an empty map on each call, so no case sees the entries of another. The callback
// refers to the local `out` and is therefore valid only until this function returns.
Filled Fill(const std::string& text) {
    Filled out;
    LanguageTable::Fill(text, out.contents, [&out](const std::string& id, const std::string& message) {
        out.malformed.emplace_back(id, message);
    });
    return out;
}

struct LineCase {
    const char* name;
    std::string text;
    std::string id;
    std::string expected;
};

TEST(LanguageTable, LineRules) {
    // In these literals `\\n` is a backslash followed by n, which the table turns into a line
    // feed, while `\n` is a real line feed and ends the table line.
    const LineCase cases[] = {
        {"plain", "TITLE|Hello", "TITLE", "Hello"},
        {"backslash n between words makes two lines", "T|one\\ntwo", "T", "one\ntwo"},
        {"every backslash n", "T|a\\nb\\nc", "T", "a\nb\nc"},
        {"a lone backslash stays", "T|a\\b", "T", "a\\b"},
        {"two bars keep the piece between them", "T|first|second", "T", "first"},
        {"many bars", "T|a|b|c|d", "T", "a"},
        {"a carriage return stays in the text", "T|crlf\r\nU|x", "T", "crlf\r"},
        {"nothing is trimmed from the text", "T|  padded  ", "T", "  padded  "},
        {"nor from the id", " T |spaced", " T ", "spaced"},
        {"empty text", "T|", "T", ""},
        {"empty id", "|nameless", "", "nameless"},
        {"last line without a line feed", "A|1\nB|2", "B", "2"},
        {"first of two equal ids wins", "TITLE|first\nTITLE|second", "TITLE", "first"},
        {"the first even when it is empty", "TITLE|\nTITLE|second", "TITLE", ""},
    };
    for (const LineCase& c : cases) {
        Filled filled = Fill(c.text);
        // An ASSERT, because the lookup on the next line needs the id to be present.
        ASSERT_TRUE(filled.contents.count(c.id)) << c.name;
        EXPECT_EQ(filled.contents.at(c.id), c.expected) << c.name;
        EXPECT_TRUE(filled.malformed.empty()) << c.name;
    }
}

TEST(LanguageTable, BlankLinesAreSkippedSilently) {
    // Spaces, tabs, a lone carriage return, a no-break space and an ideographic space.
    Filled filled = Fill("A|1\n\n   \n\t\n\r\n\u00A0\n\u3000\nB|2\n");
    // The six blank lines between A and B give no entry with an empty id, and neither does the
    // line feed at the end.
    EXPECT_EQ(filled.contents.size(), 2u);
    EXPECT_TRUE(filled.malformed.empty());
}

TEST(LanguageTable, LineWithoutBarIsReportedAndSkipped) {
    Filled filled = Fill("A|1\nNO SEPARATOR\nB|2");
    EXPECT_EQ(filled.contents.size(), 2u);
    ASSERT_EQ(filled.malformed.size(), 1u);
    // With no bar there is no id to name, so the whole line is reported in its place.
    EXPECT_EQ(filled.malformed[0].first, "NO SEPARATOR");
    EXPECT_EQ(filled.malformed[0].second, LanguageTable::NO_SEPARATOR);
}

TEST(LanguageTable, AddsToWhatIsThereWithoutReplacing) {
    LanguageTable::Contents contents{{"KEEP", "old"}};
    // The callback may be left out.
    LanguageTable::Fill("KEEP|new\nADD|added", contents);
    EXPECT_EQ(contents.at("KEEP"), "old");
    EXPECT_EQ(contents.at("ADD"), "added");
}

TEST(LanguageTable, WhiteSpace) {
    EXPECT_TRUE(LanguageTable::IsWhiteSpace(""));
    EXPECT_TRUE(LanguageTable::IsWhiteSpace(" \t\r\n\u2003"));
    EXPECT_FALSE(LanguageTable::IsWhiteSpace(" x "));
    EXPECT_FALSE(LanguageTable::IsWhiteSpace("\u200B"));  // zero-width space is not white space
}

TEST(TextCase, UpperCaseInEveryScriptKeepsMarkup) {
    // A `<` that opens a tag protects everything up to its `>`, so `color` and `money` keep their
    // case. The byte 0xFF never occurs in valid UTF-8 and has to pass through unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"tap to start", "TAP TO START"},
        {"réessayer à l'écran", "RÉESSAYER À L'ÉCRAN"},
        {"chạm để bắt đầu", "CHẠM ĐỂ BẮT ĐẦU"},
        {"нажми", "НАЖМИ"},
        {"größe", "GRÖßE"},                              // no single upper-case ß
        {"タップ 탭 点击 انقر", "タップ 탭 点击 انقر"},  // scripts without case
        {"claim <sprite name=\"money\"> 40", "CLAIM <sprite name=\"money\"> 40"},
        {"<color=red>hot</color> 3 < 4", "<color=red>HOT</color> 3 < 4"},
        {"bad \xFF byte", "BAD \xFF BYTE"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TextCase::ToUpper(text), expected) << text;
}

}  // namespace
