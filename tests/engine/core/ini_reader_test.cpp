/*
 * Checks IniReader from text to typed values: Parse or Load fills sections of keys, and the Get
 * lookups convert them or return a fallback. Malformed text throws IniError with source and line,
 * while a value of the wrong type only logs a warning. The fixture captures the log so that tests
 * can count those warnings.
 */
#include "engine/core/ini_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "log_capture.h"

namespace engine {
namespace {

// Sees the warnings of lookups that fall back.
class IniReaderTest : public ::testing::Test {
protected:
    // Built anew for each test, so the counts start from nothing.
    LogCapture log;
};

TEST_F(IniReaderTest, ReadsSectionsWithTheDefaultScheme) {
    IniReader reader;
    // The text opens with a UTF-8 byte order mark, which would otherwise become part of the first
    // key, and mixes both kinds of line ending.
    reader.Parse(
        "\xEF\xBB\xBF"
        "global = top\r\n"
        "; a comment\n"
        "  [ audio ]  \n"
        "music=on\n"
        "   volume =  0.75   \n"
        "url = https://x.y/?a=b;c\n"
        "\n"
        "[level]\n"
        "name = Sprout_1\n"
        "name = Sprout_2\n"
        "[audio]\n"
        "empty =\n");
    // Keys before any header belong to the section with the empty name.
    EXPECT_EQ(reader.GetString("", "global"), "top");
    EXPECT_EQ(reader.GetString("audio", "music"), "on");
    EXPECT_FLOAT_EQ(reader.GetFloat("audio", "volume"), 0.75f);
    // The value runs to the end of the line: no inline comments, '=' after the first is kept.
    EXPECT_EQ(reader.GetString("audio", "url"), "https://x.y/?a=b;c");
    // A repeated key keeps the last value; a repeated header continues its section.
    EXPECT_EQ(reader.GetString("level", "name"), "Sprout_2");
    EXPECT_TRUE(reader.HasKey("audio", "empty"));
    // A key with nothing after '=' is present with an empty value, which is not the same as a
    // missing key.
    EXPECT_EQ(reader.Find("audio", "empty"), "");
    EXPECT_EQ(reader.Sections(), (std::vector<std::string>{"", "audio", "level"}));
    // Keys come back sorted, not in file order: "empty" is written last but listed first.
    EXPECT_EQ(reader.Keys("audio"), (std::vector<std::string>{"empty", "music", "url", "volume"}));
    EXPECT_FALSE(reader.HasKey("Audio", "music"));
    EXPECT_EQ(reader.GetString("audio", "missing", "fallback"), "fallback");
}

TEST_F(IniReaderTest, HonoursACustomScheme) {
    // The game's scheme: '#' comments, '{name}' sections; ';' is then ordinary text.
    IniReader reader;
    // The markers are, in order, comment, section start and section end.
    reader.SetScheme({"#", "{", "}"});
    reader.Parse("# comment\n{main}\n[not] = a key\nkey = ;value\n");
    EXPECT_EQ(reader.GetString("main", "[not]"), "a key");
    EXPECT_EQ(reader.GetString("main", "key"), ";value");
    // With ';' no longer a comment marker, the line is read as a key without '=' and refused.
    EXPECT_THROW(reader.Parse("; not a comment here\n"), IniError);

    IniReader longMarkers({"//", "<<", ">>"});
    // In "<<>>>" the closing marker is taken from the end of the line, which leaves ">" as the
    // section's name.
    longMarkers.Parse("// note\n<< section two >>\nx = 1\n<<>>>\ny = 2\n");
    EXPECT_EQ(longMarkers.GetInt("section two", "x"), 1);
    EXPECT_EQ(longMarkers.GetInt(">", "y"), 2);

    EXPECT_THROW(reader.SetScheme({"", "{", "}"}), std::invalid_argument);
    EXPECT_THROW(reader.SetScheme({"#", "", "}"}), std::invalid_argument);
    // The two refused schemes have not replaced the one in use.
    EXPECT_EQ(reader.Scheme().sectionStart, "{");
}

TEST_F(IniReaderTest, MalformedLinesNameTheLineAndKeepThePreviousContents) {
    struct Case {
        const char* text;
        int line;
        const char* problem;
    };
    // Lines count from 1, blank ones included, and "\r\n" ends a single line. A name made only of
    // spaces is no name, and a lone ']' is read as a key without '='.
    const Case cases[] = {
        {"a = 1\njust words\n", 2, "expected 'key = value'"},
        {"\n\n[open\n", 3, "no closing ']'"},
        {"[ ]\n", 1, "no name"},
        {"[]\n", 1, "no name"},
        {"[a]\n  = value\n", 2, "no key"},
        {"[x]\r\n]\r\n", 2, "expected"},
    };
    IniReader reader;
    // Put in place first, so that each failed Parse can be seen to leave it untouched.
    reader.Parse("[keep]\nk = v\n");
    for (const Case& c : cases) {
        try {
            reader.Parse(c.text, "levels.ini");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const IniError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Source(), "levels.ini");
            std::string what = e.what();
            // With position 0, rfind matches only at the start, so this tests for the prefix.
            EXPECT_EQ(what.rfind("levels.ini:" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
        EXPECT_EQ(reader.GetString("keep", "k"), "v");
    }
}

TEST_F(IniReaderTest, TypedLookupsFallBackWithAWarning) {
    IniReader reader;
    reader.Parse(
        "[t]\n"
        "int = -42\nplus = +7\nbig = 99999999999\nhalf = 3.5\n"
        "float = -1.25e2\nword = abc\n"
        "yes = YES\noff = off\none = 1\nmaybe = maybe\n");
    EXPECT_EQ(reader.GetInt("t", "int"), -42);
    // A leading plus is accepted here, though ParseFloatText refuses one.
    EXPECT_EQ(reader.GetInt("t", "plus"), 7);
    EXPECT_FLOAT_EQ(reader.GetFloat("t", "float"), -125.0f);
    EXPECT_FLOAT_EQ(reader.GetFloat("t", "int"), -42.0f);
    EXPECT_TRUE(reader.GetBool("t", "yes"));
    EXPECT_FALSE(reader.GetBool("t", "off", true));
    EXPECT_TRUE(reader.GetBool("t", "one"));
    EXPECT_TRUE(log.Warnings().empty());

    // 99999999999 does not fit a 32-bit int, and 3.5 below is not cut to 3; both give the
    // fallback.
    EXPECT_EQ(reader.GetInt("t", "big", 5), 5);
    EXPECT_EQ(reader.GetInt("t", "half", 5), 5);
    EXPECT_FLOAT_EQ(reader.GetFloat("t", "word", 2.0f), 2.0f);
    EXPECT_TRUE(reader.GetBool("t", "maybe", true));
    std::vector<std::string> warnings = log.Warnings();
    // One warning for each lookup above, in call order: 'big' is first and 'maybe' last.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("'big'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("section 't'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[3].find("'maybe'"), std::string::npos) << warnings[3];

    // An absent key takes the fallback silently; only a value that cannot be converted adds a
    // warning.
    EXPECT_EQ(reader.GetInt("t", "absent", 9), 9);
    EXPECT_EQ(log.Warnings().size(), 4u);
}

TEST_F(IniReaderTest, LoadNamesTheFile) {
    std::filesystem::path dir = testing::TempDir();
    // The process id keeps test runs at the same time from sharing the file.
    std::filesystem::path file = dir / ("ini_reader_test_" + std::to_string(getpid()) + ".ini");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file) << "[s]\nk = v\nbroken\n";
    IniReader reader;
    try {
        reader.Load(file);
        ADD_FAILURE() << "accepted a broken file";
    } catch (const IniError& e) {
        EXPECT_EQ(e.Source(), file.string());
        EXPECT_EQ(e.Line(), 3);
    }
    std::ofstream(file) << "[s]\nk = v\n";
    reader.Load(file);
    EXPECT_EQ(reader.GetString("s", "k"), "v");
    std::filesystem::remove(file);
    try {
        reader.Load(file);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const IniError& e) {
        EXPECT_EQ(e.Line(), 0);
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
