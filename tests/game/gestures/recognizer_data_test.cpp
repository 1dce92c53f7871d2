/*
 * Checks the text form of the gesture library in both directions. `Add` writes an example as a
 * name, a bar and its points, and `Parse` and `DollarRecognizer::InitData` read such text back.
 * Line order matters, since example numbers and the list of names follow from it. Damaged text
 * must yield what can be read, a warning that names the line, and finite coordinates.
 */
#include "game/gestures/recognizer_data.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/gestures/dollar_recognizer.h"
#include "gesture_strokes.h"
#include "tests/engine/core/log_capture.h"

namespace {

using engine::Vec2;

TEST(RecognizerDataTest, AddWritesOneLineOfShortGeneralFormPoints) {
    RecognizerData data;
    // Numbers keep at most seven significant digits, so 0.12345678 is rounded to 0.1234568. Large
    // values switch to an exponent, while 0.0001 is still written out.
    data.Add("circle", {{1.5f, -2}, {0.12345678f, 1e10f}, {0, 0.0001f}});
    data.Add("v", {{3, 4}});
    EXPECT_EQ(data.Content, "circle|1.5,-2;0.1234568,1e+10;0,0.0001\nv|3,4\n");
}

TEST(RecognizerDataTest, StoreTextReadsBackIntoTheSameLibraryInTheSameOrder) {
    gesture_strokes::Rng rng(7);
    DollarRecognizer original;
    RecognizerData data;
    // The repeated star makes the order count: its second example must come back with index 1 and
    // must not be listed twice.
    for (const char* name : {"star", "circle", "star", "pigtail"}) {
        std::vector<Vec2> stroke = gesture_strokes::DrawShape(name, {}, rng);
        original.SavePattern(name, stroke);
        data.Add(name, stroke);
    }
    DollarRecognizer loaded;
    loaded.InitData(data.Content);
    ASSERT_EQ(loaded.Library().size(), original.Library().size());
    for (size_t i = 0; i < loaded.Library().size(); ++i) {
        const auto& a = *original.Library()[i];
        const auto& b = *loaded.Library()[i];
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.ExampleIndex, b.ExampleIndex);
        EXPECT_NEAR(a.Angle, b.Angle, 1e-4);
        ASSERT_EQ(a.Vector.size(), b.Vector.size());
        // The stored text rounds the coordinates, so the vectors agree closely but not exactly.
        for (size_t k = 0; k < a.Vector.size(); ++k)
            EXPECT_NEAR(a.Vector[k], b.Vector[k], 1e-4) << i << " " << k;
    }
    EXPECT_EQ(loaded.EnumerateGestures(), (std::vector<std::string>{"star", "circle", "pigtail"}));
}

struct ParseCase {
    const char* text;
    std::vector<std::pair<std::string, std::vector<Vec2>>> examples;
    bool warned;
};

TEST(RecognizerDataTest, ParseReadsWhatItCanAndNamesTheLinesItCannot) {
    // A line without a bar is dropped. A coordinate that is missing or cannot be used becomes 0,
    // so "x,2;3,nan;4" reads as (0,2), (3,0), (4,0), and a third number in a point is ignored.
    // These cases warn. Blank lines, spaces, tabs, signs, exponents and a carriage return are
    // accepted silently.
    const std::vector<ParseCase> cases = {
        {"", {}, false},
        {"\n\n", {}, false},
        {"a|1,2;3,4\n\nb|5,6", {{"a", {{1, 2}, {3, 4}}}, {"b", {{5, 6}}}}, false},
        {"a| +1.5e1 , -2E-1 ;\t3,4\r\n", {{"a", {{15, -0.2f}, {3, 4}}}}, false},
        {"no bar here\nb|1,1", {{"b", {{1, 1}}}}, true},
        {"a|x,2;3,nan;4", {{"a", {{0, 2}, {3, 0}, {4, 0}}}}, true},
        {"a|1,2,3", {{"a", {{1, 2}}}}, true},
        {"a|", {{"a", {{0, 0}}}}, true},
    };
    for (const ParseCase& c : cases) {
        // A new capture per case keeps one case's warnings from counting for the next.
        engine::LogCapture log;
        std::vector<RecognizerData::Example> examples = RecognizerData::Parse(c.text);
        ASSERT_EQ(examples.size(), c.examples.size()) << c.text;
        for (size_t i = 0; i < examples.size(); ++i) {
            EXPECT_EQ(examples[i].name, c.examples[i].first) << c.text;
            ASSERT_EQ(examples[i].points.size(), c.examples[i].second.size()) << c.text;
            for (size_t k = 0; k < examples[i].points.size(); ++k) {
                EXPECT_FLOAT_EQ(examples[i].points[k].x, c.examples[i].second[k].x) << c.text;
                EXPECT_FLOAT_EQ(examples[i].points[k].y, c.examples[i].second[k].y) << c.text;
            }
        }
        bool warned = false;
        for (const auto& line : log.lines)
            warned |= line.message.find("recognizer.dat line") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.text;
    }
}

TEST(RecognizerDataTest, ScrambledStoreTextsNeverGiveCoordinatesThatAreNotFinite) {
    // Made of the format's own separators plus the letters and signs that can spell "nan", "inf"
    // or a huge exponent, since those are what could turn into a value that is not finite.
    const std::string alphabet = "ab|;,.-+e0123456789 \n\r\tnaif";
    gesture_strokes::Rng rng(5);
    engine::LogCapture log;
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int length = static_cast<int>(rng.Uniform(0, 200));
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<size_t>(rng.Uniform(0, 1000)) % alphabet.size()];
        DollarRecognizer recognizer;
        recognizer.InitData(text);
        for (const auto& example : RecognizerData::Parse(text)) {
            for (Vec2 p : example.points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << text;
        }
        // The result does not matter here. Matching against a library read from scrambled text
        // just has to return.
        recognizer.Recognize({{0, 0}, {1, 2}, {3, 1}});
    }
}

}  // namespace
