// The frame statistics of a headless run of the game: steady frames allocate nothing, also while
// a runner level is played, and the summary's frame times are those of the fixed 1/60 s steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include "scenario.h"

namespace scenario {
namespace {

// Boot, splash and the first level's start are over by then.
constexpr uint64_t STEADY_FROM = 240;
constexpr uint64_t FRAMES = 420;

TEST(FrameStatsTest, ARunningLevelAllocatesNothingPerFrame) {
    auto dir = FreshDir("stats-game");
    RunResult run = RunDrizzle(
        {"--headless", "--frames", std::to_string(FRAMES), "--stats", (dir / "stats.csv").string()}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_NE(run.First("level_begin"), nullptr) << "the first level should be running";
    auto rows = ReadFrameStats(dir / "stats.csv");
    // Frame 0 carries the start-up; every later frame has a line.
    ASSERT_EQ(rows.size(), FRAMES - 1);
    EXPECT_EQ(rows.front().frame, 1u);
    for (const FrameStatsRow& r : rows) {
        EXPECT_NEAR(r.intervalMs, 1000.0 / 60.0, 0.001) << "frame " << r.frame;
        EXPECT_GE(r.cpuMs, 0.0);
        EXPECT_EQ(r.driverAllocations, 0u) << "no GL driver headless, frame " << r.frame;
    }
    EXPECT_EQ(AllocatingFrames(rows, STEADY_FROM, FRAMES), "");
    const auto& summary = run.trace.back();
    EXPECT_EQ(summary["fps"], 60.0);
    EXPECT_EQ(summary["p50_ms"], 16.7);
    EXPECT_EQ(summary["p99_ms"], 16.7);
}

// Sprout_1 played to its win: the tap, drags, sprays and bullets, pickups and obstacles, finished
// targets paying money, the finish line and the dance. Run without a trace, whose lines are built
// as JSON. The first touch shows the HUD for the first time (its components wake and start);
// after that nothing allocates until the frame in which the level reports its result, which saves
// progress and leaves the level.
TEST(FrameStatsTest, APlayedRunnerLevelAllocatesNothingPerFrame) {
    constexpr uint64_t WARM_FROM = 307;
    auto dir = FreshDir("stats-runner");
    WriteFile(dir / "run.jsonl", SproutRunInput());
    RunResult run = RunProcess(
        {DRIZZLE_EXE, "--headless", "--input", (dir / "run.jsonl").string(), "--levels", "1", "--frames",
         "2400", "--stats", (dir / "stats.csv").string(), "--data-dir", (dir / "data").string()},
        environ, dir / "no-trace.jsonl", dir / "stderr.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("Completed Level: Sprout_1"), std::string::npos) << "the level was won";
    auto rows = ReadFrameStats(dir / "stats.csv");
    ASSERT_FALSE(rows.empty());
    ASSERT_LT(rows.back().frame, 2399u) << "the level's result ends the run";
    EXPECT_EQ(AllocatingFrames(rows, WARM_FROM, rows.back().frame), "");
}

// Levels whose play does what Sprout_1's does not, each played alone by the autoplay bot to its
// result: a bounce pad's jump and the landing on a multiplier platform (both logged), lances
// touched (logged), reward flyers (a burst of routines at once), and the bot's own lookups.
// A traced run finds the first touch and the result, then a run without a trace counts.
TEST(FrameStatsTest, PlayedLevelsWithBouncesLancesAndFlyersAllocateNothingPerFrame) {
    for (const char* level : {"Maple_7", "Dune_7"}) {
        SCOPED_TRACE(level);
        auto dir = FreshDir(std::string("stats-") + level);
        WriteFile(dir / "one.json",
                  std::string("{\"cfgId\": \"scenario\", \"levelsData\": [\"") + level + "\"]}");
        const std::vector<std::string> play = {
            "--headless", "--autoplay", "--levels", "1",
            "--frames",   "4000",       "--config", (dir / "one.json").string()};
        RunResult traced = RunDrizzle(play, dir);
        ASSERT_EQ(traced.exitCode, 0) << traced.stderrText;
        const nlohmann::json* result = traced.First("level_result");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ((*result)["win"], true);
        uint64_t touched = 0;
        for (const nlohmann::json& e : traced.Events("level_state"))
            if (touched == 0 && e["state"] == "SWITCHING_CAMERA") touched = e["f"];
        ASSERT_GT(touched, 0u) << "the bot's tap should start the run";

        std::vector<std::string> command = {DRIZZLE_EXE};
        command.insert(command.end(), play.begin(), play.end());
        command.insert(command.end(),
                       {"--stats", (dir / "stats.csv").string(), "--data-dir", (dir / "counted").string()});
        RunResult counted = RunProcess(command, environ, dir / "no-trace.jsonl", dir / "counted-stderr.txt");
        ASSERT_EQ(counted.exitCode, 0) << counted.stderrText;
        auto rows = ReadFrameStats(dir / "stats.csv");
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().frame, (*result)["f"]) << "the same play, frame for frame";
        EXPECT_EQ(AllocatingFrames(rows, touched + 1, (*result)["f"]), "");
    }
}

}  // namespace
}  // namespace scenario
