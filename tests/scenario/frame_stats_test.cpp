// The frame statistics of a headless run of the game: steady frames allocate nothing, and the
// summary's frame times are those of the fixed 1/60 s steps.
#include <gtest/gtest.h>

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
    std::string allocating;  // "frame:count" of each steady frame that allocated
    for (const FrameStatsRow& r : rows) {
        EXPECT_NEAR(r.intervalMs, 1000.0 / 60.0, 0.001) << "frame " << r.frame;
        EXPECT_GE(r.cpuMs, 0.0);
        if (r.frame >= STEADY_FROM && r.allocations > 0)
            allocating += std::to_string(r.frame) + ":" + std::to_string(r.allocations) + " ";
    }
    EXPECT_EQ(allocating, "");
    const auto& summary = run.trace.back();
    EXPECT_EQ(summary["fps"], 60.0);
    EXPECT_EQ(summary["p50_ms"], 16.7);
    EXPECT_EQ(summary["p99_ms"], 16.7);
}

}  // namespace
}  // namespace scenario
