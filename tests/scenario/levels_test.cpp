// The shipped levels through the real executable: the level checker finds nothing to fix in them and
// names each fault of a broken collection; the autoplay bot wins every level in order.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

// The level names of the shipped collection, in play order.
std::vector<std::string> ShippedLevels() {
    std::ifstream in(std::string(DRIZZLE_SOURCE_ASSETS_DIR) + "/resources/LevelCollection.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> names;
    const std::string body = text.str();
    const std::regex name("\"name\": \"([^\"]+)\"");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), name); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

TEST(LevelsScenarioTest, TheShippedLevelsHaveNothingToFix) {
    RunResult run = RunDrizzle({"--check-levels"}, FreshDir("check-shipped"));
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText, "");
}

TEST(LevelsScenarioTest, EachFaultOfABrokenCollectionIsNamedWithItsFileAndObject) {
    const std::string assets = std::string(DRIZZLE_TEST_DATA_DIR) + "/broken_levels";
    RunResult run = RunDrizzle({"--check-levels", "--assets", assets}, FreshDir("check-broken"));
    EXPECT_EQ(run.exitCode, 1);
    for (const char* line : {
             "scenes/Broken.json: Drop: a pickup needs a Rigidbody at its root\n",
             "scenes/Broken.json: Level: Drizzle::Level.mainCharacter is not set\n",
             "scenes/Broken.json: Level: the level has no ending",
             "scenes/Broken.json: Track/Sections/S2_Trees: overlaps S1_Plain by 10.00 units",
             "scenes/Broken.json: Gauge: Drizzle::TargetHealthBar.target (the watering target) is not set\n",
             "scenes/Broken.json: Gauge: Drizzle::TargetHealthBar.bar (its HealthBar) is not set\n",
             "scenes/BadReference.json: Scene load failed:",
             "object 'Level': field 'Drizzle::Level.endSection': no object at path 'Track/Nowhere'\n",
             "scenes/Missing.json: the scene is not in settings/build.json",
         })
        EXPECT_NE(run.stderrText.find(line), std::string::npos) << line << "\nin:\n" << run.stderrText;
    // A section laid out right after the one before it is no overlap.
    EXPECT_EQ(run.stderrText.find("S1_Plain: overlaps"), std::string::npos);
}

TEST(LevelsScenarioTest, TheBotWinsEveryShippedLevelInOrderAndClaimsEachReward) {
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 30u);
    const std::string count = std::to_string(levels.size());
    RunResult run = RunDrizzle({"--headless", "--autoplay", "--levels", count, "--frames", "200000"},
                               FreshDir("autoplay-all"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> begun;
    for (const nlohmann::json& e : run.Events("level_begin")) begun.push_back(e["name"].get<std::string>());
    const std::vector<nlohmann::json> results = run.Events("level_result");
    ASSERT_EQ(results.size(), levels.size());
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i]["win"], true) << levels[i];
        ASSERT_GT(begun.size(), i);
        EXPECT_EQ(begun[i], levels[i]);
    }
    // Each result before the last was claimed, which is what started the next level.
    EXPECT_GE(run.Events("claim").size(), levels.size() - 1);
}

}  // namespace
}  // namespace scenario
