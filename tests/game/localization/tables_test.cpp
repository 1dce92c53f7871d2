// The game's own language tables and fonts: every table complete, every text drawable.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/asset_bundle.h"
#include "engine/text/font_asset.h"
#include "game/localization/calculator_question_localization.h"
#include "localization_test_support.h"

namespace {

// VI has to stay last: the font test ends by expecting no loaded bundle, which holds only if the
// final language does without one.
const char* const CODES[] = {"EN", "AR", "ZH", "FR", "DE", "JP", "KR", "PT", "RU", "ES", "VI"};
// The ids run from ENDING_PHRASE_1 to ENDING_PHRASE_43 without a gap. The first test also checks
// that number 44 is absent, so adding a phrase means raising this value.
constexpr int ENDING_PHRASES = 43;

// Opened as binary so that no platform converts line ends, which would hide the carriage returns
// one test looks for. A missing file gives an empty string.
std::string ReadTable(const std::string& code) {
    std::ifstream in(localization_test::GAME_ASSETS / "streaming/Localizations" / (code + ".txt"),
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds to `malformed` without clearing it, so a caller that checks one table at a time clears it
// first.
LanguageTable::Contents Parse(const std::string& code, std::vector<std::string>& malformed) {
    LanguageTable::Contents contents;
    LanguageTable::Fill(ReadTable(code), contents,
                        [&malformed](const std::string& id, const std::string&) { malformed.push_back(id); });
    return contents;
}

std::set<std::string> Ids(const LanguageTable::Contents& contents) {
    std::set<std::string> ids;
    for (const auto& [id, text] : contents) ids.insert(id);
    return ids;
}

// Decodes UTF-8 and expects valid input. The top bits of the first byte give the length n, the
// mask keeps its payload bits, and each following byte adds six more. For é, the bytes C3 A9 give
// n = 2, C3 & 1F = 3, and (3 << 6) | 29 = E9 in hexadecimal. The test of i + k stops a sequence
// cut off at the end from reading past the string.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
        for (size_t k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (s[i + k] & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Prints without leading zeros, so é becomes U+E9. The cast hands the stream a plain integer to
// format.
std::string Hex(char32_t c) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(c);
    return out.str();
}

TEST(GameTables, EveryTableHasEveryTextOfEnglish) {
    std::vector<std::string> malformed;
    const std::set<std::string> english = Ids(Parse("EN", malformed));
    for (int n = 1; n <= ENDING_PHRASES; ++n) {
        EXPECT_TRUE(english.count("ENDING_PHRASE_" + std::to_string(n))) << "EN lacks ENDING_PHRASE_" << n;
    }
    EXPECT_FALSE(english.count("ENDING_PHRASE_" + std::to_string(ENDING_PHRASES + 1)));
    for (const char* code : CODES) {
        malformed.clear();
        const std::string text = ReadTable(code);
        // Stops here for an empty table, because back() below needs at least one character.
        ASSERT_FALSE(text.empty()) << code << ".txt is missing";
        LanguageTable::Contents contents = Parse(code, malformed);
        EXPECT_TRUE(malformed.empty()) << code << ": a line without '|': " << malformed.front();
        EXPECT_EQ(text.find('\r'), std::string::npos) << code << " has a carriage return";
        EXPECT_EQ(text.back(), '\n') << code;
        size_t lines = 0;
        std::istringstream in(text);
        // The first of two equal ids wins without a report, so a repeated id shows up only in the
        // counts: three lines with two different ids give 3 against 2 entries.
        for (std::string line; std::getline(in, line);) lines += LanguageTable::IsWhiteSpace(line) ? 0 : 1;
        EXPECT_EQ(lines, contents.size()) << code << " names an id twice";
        for (const std::string& id : english) EXPECT_TRUE(contents.count(id)) << code << " lacks " << id;
        for (const auto& [id, value] : contents) {
            // Together with the loop above, this makes the ids of each table exactly those of EN.
            EXPECT_TRUE(english.count(id)) << code << " has " << id << ", which EN does not";
            EXPECT_FALSE(LanguageTable::IsWhiteSpace(value)) << code << " " << id << " is blank";
        }
        EXPECT_EQ(contents.at("LANGUAGE_NAME").empty(), false);
    }
}

TEST(GameTables, TranslationsAreTheirOwn) {
    // A table copied from English, or left untranslated in bulk, gives itself away.
    std::vector<std::string> malformed;
    const LanguageTable::Contents english = Parse("EN", malformed);
    for (const char* code : CODES) {
        if (std::string(code) == "EN") continue;
        const LanguageTable::Contents contents = Parse(code, malformed);
        int same = 0;
        for (const auto& [id, text] : english) same += contents.count(id) && contents.at(id) == text ? 1 : 0;
        // Some equal texts are allowed, such as names, but fewer than a quarter: with 100 ids, 24
        // equal texts pass and 25 fail.
        EXPECT_LT(same, static_cast<int>(english.size()) / 4)
            << code << " keeps " << same << " English texts";
        std::set<std::string> phrases;
        for (int n = 1; n <= ENDING_PHRASES; ++n)
            phrases.insert(contents.at("ENDING_PHRASE_" + std::to_string(n)));
        // With 43 phrases, at least 40 different ones leaves room for three repeats.
        EXPECT_GE(phrases.size(), 40u) << code << " repeats its ending phrases";
    }
}

// Runs the fixture on the game's real tables instead of the test data folder.
class GameFonts : public localization_test::LocalizationTest {
protected:
    GameFonts() : LocalizationTest(localization_test::GAME_ASSETS) {}
};

TEST_F(GameFonts, EveryTableRendersWithItsLanguagesFont) {
    for (const char* code : CODES) {
        Switch(code);
        // A refused code would fall back to EN, and the loop would then check the wrong table and
        // font.
        ASSERT_EQ(localization->CurrentLanguage(), code);
        const LanguageInfo* info = localization->CurrentLanguageInfo();
        ASSERT_TRUE(info && info->RegularFont) << code << " has no font";
        const engine::FontAsset& font = *info->RegularFont;
        const bool bundle = LanguageData::IsBundleLanguage(code);
        std::set<char32_t> missing;
        for (const auto& [id, raw] : Localization::contents) {
            // Goes through GetTextWithID because Arabic is drawn in its shaped form, whose code
            // points differ from those in the file; the font needs glyphs for the shaped ones.
            for (char32_t c : CodePoints(Localization::GetTextWithID(id))) {
                if (c < 0x20 || c == 0x20 || c == 0xA0) continue;  // line feeds and spaces draw nothing
                // Outside ASCII the language's own font must have it; Latin may come from the fallback.
                bool drawn = bundle && c >= 0x80 ? font.Face()->HasGlyph(c) : font.FaceFor(c) != nullptr;
                // A set names each missing character once, however many texts use it, and lists
                // them in code point order.
                if (!drawn) missing.insert(c);
            }
        }
        std::string list;
        for (char32_t c : missing) list += Hex(c) + " ";
        EXPECT_TRUE(missing.empty()) << code << " (" << font.Face()->FamilyName() << ") lacks " << list;
    }
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 0);  // VI is last: no bundle
}

TEST_F(GameFonts, CalculatorQuestionFormatsInEveryLanguage) {
    // Arabic is shaped into visual order before formatting: its braces must survive that.
    for (const char* code : CODES) {
        Switch(code);
        auto text =
            CalculatorQuestionLocalization::Format(Localization::GetTextWithID("CALCULATOR_QUESTION"), 1, 2);
        // Formatting can fail, so the result is tested before it is dereferenced below.
        ASSERT_TRUE(text) << code;
        EXPECT_NE(text->find('1'), std::string::npos) << code << ": " << *text;
        EXPECT_NE(text->find('2'), std::string::npos) << code << ": " << *text;
        // A brace left in the result would mean that a placeholder was not replaced.
        EXPECT_EQ(text->find('{'), std::string::npos) << code << ": " << *text;
    }
}

}  // namespace
