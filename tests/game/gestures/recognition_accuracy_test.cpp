// Recognition of freshly drawn strokes against the shipped library cut down to one example per
// shape: the figure a player feels.
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/gestures/dollar_recognizer.h"
#include "game/gestures/recognizer_data.h"
#include "gesture_strokes.h"

namespace {

// Parsing the JSON turns its escaped line breaks into real ones, which `RecognizerData::Parse`
// needs to split the examples. A missing file leaves empty text, and the JSON parser then throws,
// so the test fails instead of running on an empty library.
std::string ShippedContent() {
    std::ifstream in(std::string(DRIZZLE_ASSETS_DIR) + "/streaming/recognizer.dat");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str()).at("Content").get<std::string>();
}

struct Variant {
    const char* name;
    gesture_strokes::Variation variation;
};

TEST(RecognitionAccuracyTest, NinetyFiveOfAHundredVariedStrokesAgainstOneExamplePerShape) {
    DollarRecognizer recognizer;
    std::set<std::string> taken;
    for (const RecognizerData::Example& example : RecognizerData::Parse(ShippedContent())) {
        // `insert` reports true just for a name not seen before, so the first example of a shape
        // is kept and the later ones are skipped.
        if (taken.insert(example.name).second) recognizer.SavePattern(example.name, example.points);
    }
    ASSERT_EQ(recognizer.EnumerateGestures(), gesture_strokes::ShapeNames()) << "the shipped library";

    //                          rotation aspect shear wobble jitter size       events
    const std::vector<Variant> variants = {
        {"plain", {10, 0.15f, 0.08f, 0.02f, 0.004f, 1.5f, 3.5f, 30, 120}},
        {"small and slow", {10, 0.15f, 0.08f, 0.02f, 0.004f, 0.5f, 0.9f, 110, 180}},
        {"large and fast", {10, 0.15f, 0.08f, 0.02f, 0.004f, 4.0f, 6.0f, 18, 30}},
        {"shaky", {10, 0.15f, 0.08f, 0.035f, 0.015f, 1.5f, 3.5f, 40, 120}},
        {"slanted and squashed", {25, 0.25f, 0.12f, 0.02f, 0.004f, 1.5f, 3.5f, 30, 120}},
    };
    // The fixed seed draws the same hundred strokes on each run, so the count changes only when
    // the code, the shapes or the library change.
    gesture_strokes::Rng rng(99);
    const auto& names = gesture_strokes::ShapeNames();
    int correct = 0;
    std::map<std::string, int> misses;
    for (int i = 0; i < 100; ++i) {
        // Shapes and variants advance together, and each of the 5 variants gets 20 strokes. Stroke
        // 7, for instance, uses variant 7 % 5 = 2, "large and fast". If the number of shapes
        // shared a factor with 5, a shape would meet just some of the variants.
        const std::string& shape = names[i % names.size()];
        const Variant& variant = variants[i % variants.size()];
        DollarRecognizer::Result result =
            recognizer.Recognize(gesture_strokes::DrawShape(shape, variant.variation, rng));
        if (result.Match && result.Match->Name == shape) {
            ++correct;
        } else {
            // Counts misses by shape, variant and wrong answer, so a failure shows which confusion
            // is behind it.
            ++misses[shape + " (" + variant.name + ") as " + (result.Match ? result.Match->Name : "nothing")];
        }
    }
    std::string report;
    for (const auto& [what, count] : misses) report += "\n  " + what + " x" + std::to_string(count);
    EXPECT_GE(correct, 95) << "misread:" << report;
    std::cout << "recognised " << correct << " of 100" << report << "\n";
}

}  // namespace
