// The gesture scene through the real executable: strokes replayed onto the board.
#include <gtest/gtest.h>

#include <string>

#include "scenario.h"

namespace scenario {
namespace {

TEST(GesturesScenarioTest, StrokesOnTheBoardAreRecognisedAgainstTheShippedLibrary) {
    auto dir = FreshDir("gestures");
    // A star drawn by hand, a tap on the board, and a stroke that starts off the board.
    const std::string input = std::string(DRIZZLE_TEST_DATA_DIR) + "/gestures/strokes.jsonl";
    RunResult run =
        RunDrizzle({"--headless", "--scene", "Gestures", "--input", input, "--frames", "130"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<nlohmann::json> gestures = run.Events("gesture");
    ASSERT_EQ(gestures.size(), 2u);
    EXPECT_EQ(gestures[0]["name"], "star");
    EXPECT_GT(gestures[0]["score"].get<double>(), 5.0);
    EXPECT_NEAR(gestures[0]["angle"].get<double>(), 0, 15);
    EXPECT_TRUE(gestures[1]["name"].is_null()) << "a tap matches nothing";
    EXPECT_EQ(gestures[1]["points"], 1);
    EXPECT_EQ(run.Events("gesture_store").size(), 0u) << "nothing is saved without asking";
}

}  // namespace
}  // namespace scenario
