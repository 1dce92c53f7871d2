// A run of Sprout_1 through the real executable: a touch starts it, drags steer, the runner sprays
// the plants ahead and the tank drains, passes the fence on its free side, and the finish line
// wins the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

TEST(RunnerScenarioTest, ATouchAndDragsPlaySprout1ToTheFinish) {
    auto dir = FreshDir("runner");
    WriteFile(dir / "run.jsonl", SproutRunInput());
    RunResult run = RunDrizzle(
        {"--headless", "--input", (dir / "run.jsonl").string(), "--levels", "1", "--frames", "2400"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    std::vector<std::string> states;
    for (const auto& e : run.Events("level_state")) states.push_back(e["state"]);
    EXPECT_EQ(states, (std::vector<std::string>{"PREPARE", "SWITCHING_CAMERA", "PLAYING", "RESULT"}));
    const int switching = run.IndexOf("level_state");
    EXPECT_GE(run.trace[run.IndexOf("level_state", switching + 1)]["f"].get<int>(), 300)
        << "nothing leaves PREPARE before the touch";

    bool left = false, right = false;
    for (const auto& e : run.Events("steer")) {
        const double x = e["x"];
        EXPECT_LE(std::fabs(x), 2.25) << e.dump();
        left = left || x < -0.5;
        right = right || x > 0.5;
    }
    EXPECT_TRUE(left && right) << "the runner steered both ways";

    EXPECT_EQ(run.Events("target_done").size(), 7u) << "every plant was watered";
    EXPECT_TRUE(run.Events("obstacle").empty()) << "the fence was passed on its free side";
    EXPECT_FALSE(run.Events("spray").empty());
    double highest = 0, lowestAfterFull = 10;
    for (const auto& e : run.Events("water")) {
        const double amount = e["amount"];
        if (highest >= 10) lowestAfterFull = std::min(lowestAfterFull, amount);
        highest = std::max(highest, amount);
    }
    EXPECT_EQ(highest, 10) << "two pickups fill the tank";
    EXPECT_LT(lowestAfterFull, 9.5) << "the spray drains it";

    const nlohmann::json* result = run.First("level_result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ((*result)["win"], true);
    EXPECT_EQ((*result)["money"], 10) << "the last plant pays 10";
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

TEST(RunnerScenarioTest, RunningAndLeavingFootprintsAllocatesNothing) {
    auto dir = FreshDir("runner-stats");
    WriteFile(dir / "tap.jsonl",
              "{\"f\":300,\"type\":\"down\",\"x\":540,\"y\":1400}\n{\"f\":306,\"type\":\"up\",\"x\":540,"
              "\"y\":1400}\n");
    RunResult run = RunDrizzle({"--headless", "--input", (dir / "tap.jsonl").string(), "--frames", "434",
                                "--stats", (dir / "stats.csv").string()},
                               dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The run plays from frame 372; the first pickup is reached at 435. In between the runner
    // runs, animates and leaves a footprint every 18 frames.
    std::string allocating;
    for (const FrameStatsRow& r : ReadFrameStats(dir / "stats.csv")) {
        if (r.frame > 380 && r.allocations > 0)
            allocating += std::to_string(r.frame) + ":" + std::to_string(r.allocations) + " ";
    }
    EXPECT_EQ(allocating, "");
    EXPECT_GE(run.Events("level_state").size(), 3u) << "the run is playing";
}

}  // namespace
}  // namespace scenario
