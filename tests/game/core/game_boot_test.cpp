/*
 * Runs the whole boot over the test scenes and reads its course from the trace. Boot returns once
 * the music plays, which is the last step, so the trace then holds everything from the splash to
 * the unloading of "boot". Order is checked by comparing event indices, and durations by frame
 * numbers at 60 frames a second.
 */
#include "game/core/game_boot.h"

#include "flow_test_support.h"
#include "game/core/game_system.h"
#include "game/ui/ui_manager.h"

namespace game_test {
namespace {

class GameBootTest : public FlowTest {};

TEST_F(GameBootTest, BootRunsItsStepsInOrderAndEndsWithTheFirstLevelRunningAndTheMusic) {
    Boot();
    auto trace = TakeTrace();
    const int splash = IndexOf(trace, "view_push", "path", "UI/Views/Splash");
    const int facadeLoaded = IndexOf(trace, "boot", "step", "facade_loaded");
    const int levelLoaded = IndexOf(trace, "scene_loaded", "scene", "Meadow");
    const int begun = IndexOf(trace, "level_begin", "name", "Meadow");
    const int run = IndexOf(trace, "game_state", "state", "RUN");
    const int hud = IndexOf(trace, "view_push", "path", "UI/Views/HUD");
    const int held = IndexOf(trace, "boot", "step", "splash_held");
    const int bootGone = IndexOf(trace, "scene_unloaded", "scene", "boot");
    const int music = IndexOf(trace, "sound", "id", "BGM");
    EXPECT_LT(IndexOf(trace, "scene_loaded", "scene", "game"), splash);
    EXPECT_LT(splash, facadeLoaded);
    EXPECT_LT(facadeLoaded, levelLoaded);
    EXPECT_LT(levelLoaded, begun);
    EXPECT_LT(begun, run);
    EXPECT_LT(run, hud);
    EXPECT_LT(hud, held);
    EXPECT_LT(held, bootGone);
    EXPECT_LT(bootGone, music) << "the music starts only once \"boot\" is gone";
    // IndexOf gives -1 for an event that never came. With the splash found, the rising chain above
    // proves that each later event was found too.
    ASSERT_GE(splash, 0);
    ASSERT_GE(bootGone, 0);
    const double splashSeconds = (trace[bootGone]["f"].get<int>() - trace[splash]["f"].get<int>()) / 60.0;
    EXPECT_GE(splashSeconds, 3.0) << "the splash is held for three seconds at least";
    EXPECT_LT(splashSeconds, 3.2);

    EXPECT_EQ(trace[begun]["refresh"], false);
    EXPECT_FALSE(TheGame()->IsLevelRefresh()) << "the first load is no refresh";
    EXPECT_TRUE(Running("Meadow"));
    EXPECT_EQ(Current()->dataText, "trees 3\r\nflowers 5\n");
    EXPECT_EQ(engine::SceneManager::Get().ActiveScene()->Name(), "Meadow");
    EXPECT_TRUE(GeneralGame::GameSystem::Instance()->IsLoaded());
    EXPECT_TRUE(TheGame()->hud) << "StartUp waited for the HUD";
    EXPECT_TRUE(TheGame()->HasRewardedAds());
    EXPECT_FALSE(Loaded("boot"));
    // The two views are the splash and the HUD pushed over it.
    EXPECT_EQ(UIManager::Instance()->GetViewStack(UILayer::FOREGROUND).size(), 2u)
        << "the splash stays under the HUD";
    EXPECT_GE(IndexOf(trace, "service", "call", "GameApplication.RegisterRewardedLoadedCallback"), held);
}

TEST_F(GameBootTest, TheRestOfTheSplashTimeIsWaitedInRealTimeEvenAtTimeScaleZero) {
    // Set before the boot, so the splash wait has no game time to count on and must end by the
    // wall clock.
    engine::Time::SetTimeScale(0);
    Boot();
    auto trace = TakeTrace();
    const int held = IndexOf(trace, "boot", "step", "splash_held");
    const int bootGone = IndexOf(trace, "scene_unloaded", "scene", "boot");
    ASSERT_GE(held, 0);
    ASSERT_GE(bootGone, 0);
    const double elapsed = trace[held]["seconds"].get<double>();
    EXPECT_NEAR(elapsed, 1.2, 0.1) << "level load and the 1.1 s HUD";
    // The wait fills up what loading left of the three seconds: after 1.2 s it lasts 1.8 s, or 108
    // frames.
    const double waited = (trace[bootGone]["f"].get<int>() - trace[held]["f"].get<int>()) / 60.0;
    EXPECT_NEAR(waited, 3.0 - elapsed, 0.05) << "about 1.8 s of real time";
    EXPECT_EQ(trace[bootGone]["t"], 0.0) << "while game time stood still";
    EXPECT_TRUE(Running("Meadow"));
    EXPECT_GT(Current()->updates, 0) << "frames go on at time scale 0";
    EXPECT_EQ(Current()->fixedUpdates, 0) << "physics steps do not";
}

}  // namespace
}  // namespace game_test
