// The game's boot and level loop, through the real executable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

// Index of the first event `ev` at or after `from` whose `field` is `value`; -1 when none.
int Find(const RunResult& run, const std::string& ev, const std::string& field, const nlohmann::json& value,
         int from = 0) {
    // A negative `from`, such as the -1 of an earlier search, is raised to 0 and never becomes an
    // index.
    for (int i = std::max(from, 0); i < static_cast<int>(run.trace.size()); ++i) {
        const nlohmann::json& e = run.trace[i];
        // An event without `field` yields null here, which equals none of the strings searched for
        // in this file, so such events are passed over without an exception.
        if (e.value("ev", "") == ev && e.value(field, nlohmann::json()) == value) return i;
    }
    return -1;
}

TEST(LevelLoopScenarioTest, TheGameBootsInOrderIntoItsFirstLevel) {
    auto dir = FreshDir("boot");
    RunResult run = RunDrizzle({"--headless", "--frames", "260"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Each found index becomes the start of the next search, so an event that came only before the
    // step just found does not count for the step after it.
    const int splash = Find(run, "view_push", "path", "UI/Views/Splash");
    const int facade = Find(run, "boot", "step", "facade_loaded", splash);
    const int loaded = Find(run, "scene_loaded", "scene", "Sprout_1", facade);
    const int begun = Find(run, "level_begin", "name", "Sprout_1", loaded);
    const int running = Find(run, "game_state", "state", "RUN", begun);
    const int held = Find(run, "boot", "step", "splash_held", running);
    const int bootGone = Find(run, "scene_unloaded", "scene", "boot", held);
    const int music = Find(run, "sound", "id", "BGM", bootGone);
    ASSERT_GE(splash, 0);
    ASSERT_GE(music, 0)
        << "splash, facade loaded, level loaded and begun, RUN, splash held, boot unloaded, music";
    const double splashSeconds =
        run.trace[bootGone]["t"].get<double>() - run.trace[splash]["t"].get<double>();
    // The lower bound holds the splash to its three seconds. The upper one leaves half a second of
    // slack, which a HUD show of that length or more would use up if it began only after the
    // splash.
    EXPECT_GE(splashSeconds, 3.0);
    EXPECT_LT(splashSeconds, 3.5) << "the HUD's own show runs inside the splash's three seconds";
    EXPECT_EQ(run.trace[begun]["refresh"], false);
    // The first jingle from the splash onward must also be the first of the whole trace; one
    // played earlier would give two different indexes.
    EXPECT_EQ(Find(run, "sound", "id", "SFX_SONIC_BRAND", splash),
              Find(run, "sound", "id", "SFX_SONIC_BRAND"))
        << "the jingle plays once the splash is up";
    // The music is the last step of the boot, so the rest of the trace, up to its final event,
    // must hold no further scene load or boot step.
    for (int i = music + 1; i < static_cast<int>(run.trace.size()); ++i) {
        EXPECT_NE(run.trace[i]["ev"], "scene_loaded") << "the boot is over: " << run.trace[i].dump();
        EXPECT_NE(run.trace[i]["ev"], "boot") << run.trace[i].dump();
    }
}

TEST(LevelLoopScenarioTest, LevelsFollowOneAnotherBehindTheResultScreen) {
    auto dir = FreshDir("level-loop");
    // The result view's claim, every half second: a claim before a result is cleared by it.
    std::string claims;
    // Writes 50 clicks, at frames 0, 30, 60 and so on up to 1470, all inside the 1500-frame budget
    // of the run.
    for (int f = 0; f < 1500; f += 30)
        claims += "{\"f\":" + std::to_string(f) + ",\"type\":\"click\",\"target\":\"Game\"}\n";
    WriteFile(dir / "claims.jsonl", claims);
    const std::string assets = std::string(DRIZZLE_TEST_DATA_DIR) + "/level_loop";
    RunResult run = RunDrizzle({"--headless", "--assets", assets, "--input", (dir / "claims.jsonl").string(),
                                "--levels", "4", "--frames", "1500"},
                               dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const nlohmann::json& summary = run.trace.back();
    // Both `--levels 4` and `--frames 1500` can end the run; this reason shows that the fourth
    // result came before the frame budget ran out.
    EXPECT_EQ(summary["reason"], "levels");
    EXPECT_EQ(summary["levels"], 4);

    auto results = run.Events("level_result");
    // The loop below indexes `wins` and `played` by result, so a count other than 4 has to end the
    // test before it reads past them.
    ASSERT_EQ(results.size(), 4u);
    const std::vector<bool> wins = {true, false, false, false};
    // Parallel to `wins`: entry i is the scene that result i belongs to. The level after a loss is
    // `Lose` again, so scene names repeat from the second entry on.
    const std::vector<std::string> played = {"Win", "Lose", "Lose", "Lose"};
    // Marks where the current level begins. Each turn of the loop looks for its result from here
    // and then moves the mark to the next level's beginning.
    int at = Find(run, "level_begin", "name", "Win");
    ASSERT_GE(at, 0);
    EXPECT_EQ(run.trace[at]["refresh"], false);
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const int result = run.IndexOf("level_result", at);
        ASSERT_GE(result, 0);
        EXPECT_EQ(run.trace[result]["win"], wins[i]) << "Win wins, Lose loses";
        EXPECT_EQ(run.trace[result]["money"], 0);
        // The run stops at the fourth result, before the HUD's result icon has led to the result view.
        if (i + 1 == results.size()) break;
        const int pushed = Find(run, "view_push", "path", "UI/Views/ResultView", result);
        ASSERT_GE(pushed, 0) << "the result view";
        // Stays in range because the last turn has already left the loop: at i = 3 this would read
        // `played[4]`.
        const std::string next = played[i + 1];
        // From the second turn on, the old and the next scene are both `Lose`. Searching from the
        // result view's push is what tells this load from the one that brought in the level just
        // played.
        const int preloaded = Find(run, "scene_loaded", "scene", next, pushed);
        const int unloaded = Find(run, "scene_unloaded", "scene", played[i], preloaded);
        const int begun = Find(run, "level_begin", "name", next, unloaded);
        ASSERT_GE(preloaded, 0) << "the next level loads behind the result view";
        ASSERT_GE(unloaded, 0) << "then the old scene goes";
        ASSERT_GE(begun, 0) << "then the new level begins";
        // The first level began with `refresh` false; a level that follows another one begins with
        // it true.
        EXPECT_EQ(run.trace[begun]["refresh"], true);
        EXPECT_EQ(run.IndexOf("level_result", result + 1), run.IndexOf("level_result", begun))
            << "no result between the old level's end and the new level's start";
        at = begun;
    }
}

}  // namespace
}  // namespace scenario
