/*
 * Runs the program headless and judges it by its exit code, its error text and the trace of JSON
 * events it leaves. Three tests play the core sample for a fixed number of frames and read the
 * trace: its first and last events, its equality under one seed, and the effect of scripted input.
 * The last test passes bad options and paths instead, and expects a refusal with a telling
 * message.
 */
#include <gtest/gtest.h>

#include "scenario.h"

namespace scenario {
namespace {

// The engine's core sample, so these runs do not depend on the game's content.
const std::string CORE_SAMPLE = std::string(DRIZZLE_ASSETS_DIR) + "/samples/core";

TEST(HeadlessRunTest, RunsTheFirstSceneAndClosesWithASummary) {
    auto dir = FreshDir("basic");
    RunResult run = RunDrizzle({"--headless", "--assets", CORE_SAMPLE, "--frames", "90"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // `front()` and `back()` on an empty trace would be undefined, so the test has to stop here.
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.front()["ev"], "scene_loaded");
    EXPECT_EQ(run.trace.front()["scene"], "core_sample");
    EXPECT_EQ(run.Events("sample_spawn").size(), 2u) << "one every half second from the first";
    const auto& summary = run.trace.back();
    EXPECT_EQ(summary["ev"], "summary");
    EXPECT_EQ(summary["frames"], 90);
    EXPECT_EQ(summary["reason"], "frames");
    for (const auto& line : run.trace) {
        ASSERT_TRUE(line.contains("f") && line.contains("t") && line.contains("ev")) << line.dump();
    }
}

TEST(HeadlessRunTest, SameSeedSameTrace) {
    auto a = RunDrizzle({"--headless", "--assets", CORE_SAMPLE, "--frames", "200", "--seed", "5"},
                        FreshDir("seed-a"));
    auto b = RunDrizzle({"--headless", "--assets", CORE_SAMPLE, "--frames", "200", "--seed", "5"},
                        FreshDir("seed-b"));
    ASSERT_EQ(a.exitCode, 0);
    // Compares whole events, frame and time fields included, so a single value taken from the wall
    // clock would make the runs differ.
    EXPECT_EQ(a.trace, b.trace);
}

TEST(HeadlessRunTest, ReplayedPauseReachesTheTrace) {
    auto dir = FreshDir("replay");
    // The touch ends at frame 20, before the pause at 30, and the 60-frame budget leaves 20 frames
    // after the resume at 40.
    WriteFile(dir / "in.jsonl",
              "{\"f\":10,\"type\":\"down\",\"x\":540,\"y\":1400}\n"
              "{\"f\":20,\"type\":\"up\",\"x\":540,\"y\":1400}\n"
              "{\"f\":30,\"type\":\"pause\"}\n{\"f\":40,\"type\":\"resume\"}\n");
    RunResult run = RunDrizzle(
        {"--headless", "--assets", CORE_SAMPLE, "--frames", "60", "--input", (dir / "in.jsonl").string()},
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto pauses = run.Events("app_pause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0]["f"], 30);
    EXPECT_EQ(pauses[0]["paused"], true);
    EXPECT_EQ(pauses[1]["paused"], false);
}

TEST(HeadlessRunTest, BadCommandLinesAndInputFilesAreRefused) {
    auto dir = FreshDir("bad");
    WriteFile(dir / "bad.jsonl", "{\"f\":1,\"type\":\"down\",\"x\":540}\n");
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {{"--headless", "--warp"}, "unknown option '--warp'"},
        {{"--headless", "--input", (dir / "none.jsonl").string()}, "cannot be read"},
        {{"--headless", "--input", (dir / "bad.jsonl").string()}, "bad.jsonl:1: \"y\" must be a number"},
        {{"--headless", "--config", (dir / "none.json").string()}, "none.json: no such file"},
        {{"--check-levels", "--assets", (dir / "no-such-folder").string()}, "no assets folder"},
        {{"--headless", "--stats", (dir / "no-such-folder" / "stats.csv").string()},
         "cannot write the frame statistics"},
    };
    for (const auto& c : cases) {
        RunResult run = RunDrizzle(c.args, dir);
        // Code 2 stands for a refused start, while the completed runs above return 0.
        EXPECT_EQ(run.exitCode, 2) << c.expected;
        EXPECT_NE(run.stderrText.find(c.expected), std::string::npos) << run.stderrText;
    }
}

}  // namespace
}  // namespace scenario
