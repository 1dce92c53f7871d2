/*
 * Drives the game through wins, losses, resets, pauses and unloading, starting from a finished
 * boot with "Meadow" running. A level that ends puts the game in LOADING and raises the result
 * screen; the load goes on only after OnMoveToNextLevel, and the game is back in RUN when the new
 * level has begun. Tests step frames until a condition holds, then compare the trace for order and
 * counts, and the journal for the calls the levels received.
 */
#include "game/core/game.h"

#include <algorithm>

#include "flow_test_support.h"
#include "game/platform/game_application.h"
#include "game/ui/ui_manager.h"

namespace game_test {
namespace {

class GameFlowTest : public FlowTest {
protected:
    // Emptying the trace and the journal after the boot leaves each test with its own events, so
    // counts such as one "scene_loaded" do not include the boot's.
    void SetUp() override {
        Boot();
        TakeTrace();
        TakeJournal();
    }
    static Quillo::GameApplication* Facade() { return Quillo::GameApplication::Instance(); }
    // Counts the calls recorded for the platform facade; `call` is the bare method name, as the
    // prefix is added here.
    int Calls(const std::vector<nlohmann::json>& trace, const std::string& call) const {
        return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const nlohmann::json& e) {
            return e["ev"] == "service" && e["call"] == "GameApplication." + call;
        }));
    }
    // The player claims on the result screen once the preloading routine waits for it.
    void Claim() {
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TheGame()->resultView); })) << "no result screen";
        TheGame()->OnMoveToNextLevel();
    }
};

TEST_F(GameFlowTest, AWonLevelAdvancesTheFacadeAndTheNextLevelLoadsBehindTheResultScreen) {
    RecordingLevel* meadow = Current();
    meadow->SetWin();
    EXPECT_EQ(TheGame()->state, Game::State::LOADING) << "the preloading routine has begun";
    EXPECT_FALSE(TheGame()->IsRunning());
    EXPECT_TRUE(TheGame()->hasWon);

    Step(30);
    // The sum is taken 30 frames after the win and must not move in the next 30, which covers all
    // three kinds of tick at once.
    const int ticks = meadow->updates + meadow->fixedUpdates + meadow->lateUpdates;
    Step(30);
    EXPECT_EQ(meadow->updates + meadow->fixedUpdates + meadow->lateUpdates, ticks)
        << "a detached level gets no ticks";
    EXPECT_TRUE(Loaded("Meadow")) << "the old level stays under the result screen";
    EXPECT_FALSE(Loaded("Desert")) << "nothing loads before the claim";
    EXPECT_TRUE(TheGame()->resultView);

    TheGame()->OnMoveToNextLevel();
    ASSERT_TRUE(RunUntil([] { return Running("Desert"); }));
    EXPECT_FALSE(Loaded("Meadow"));
    EXPECT_EQ(engine::SceneManager::Get().ActiveScene()->Name(), "Desert");
    EXPECT_TRUE(TheGame()->IsLevelRefresh());
    // The old level ends once and the new one begins once, in that order; both are told it is a
    // refresh, as this is no longer the first load.
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"Meadow.EndLevel(refresh)", "Desert.BeginLevel(refresh)"}));
    // The result screen is popped after the level begins, so it needs a few more frames to go.
    Step(2);
    EXPECT_FALSE(TheGame()->resultView) << "closed once the new level began";

    auto trace = TakeTrace();
    const int result = IndexOf(trace, "level_result");
    ASSERT_GE(result, 0);
    EXPECT_EQ(trace[result]["win"], true);
    EXPECT_EQ(trace[result]["money"], 0);
    EXPECT_LT(result, IndexOf(trace, "sound", "id", "WIN"));
    EXPECT_EQ(Calls(trace, "EndLevel"), 1) << "the completed level is recorded";
    EXPECT_EQ(Calls(trace, "NextLevel"), 1);
    const int pushed = IndexOf(trace, "view_push", "path", "UI/Views/ResultView");
    const int loaded = IndexOf(trace, "scene_loaded", "scene", "Desert");
    const int unloaded = IndexOf(trace, "scene_unloaded", "scene", "Meadow");
    const int popped = IndexOf(trace, "view_pop", "view", "ResultView");
    const int begun = IndexOf(trace, "level_begin", "name", "Desert");
    EXPECT_LT(result, pushed);
    EXPECT_LT(pushed, loaded);
    EXPECT_LT(loaded, unloaded);
    EXPECT_LT(unloaded, begun);
    EXPECT_LT(begun, popped);
    EXPECT_EQ(trace[begun]["refresh"], true);
    EXPECT_EQ(trace[begun]["scene"], "Desert");
}

TEST_F(GameFlowTest, ALostLevelIsPlayedAgainWithoutAdvancingTheFacade) {
    Current()->SetLose();
    EXPECT_FALSE(TheGame()->hasWon);
    Claim();
    // Old and new copy share the scene name, so the name alone does not show that the reload is
    // over; a count of one shows that the old copy has gone.
    ASSERT_TRUE(RunUntil([] { return Running("Meadow") && LoadedCount("Meadow") == 1; }));
    auto trace = TakeTrace();
    EXPECT_EQ(IndexOf(trace, "level_result", "win", false), 0 + IndexOf(trace, "level_result"));
    EXPECT_GE(IndexOf(trace, "sound", "id", "LOSE"), 0);
    EXPECT_EQ(Calls(trace, "NextLevel"), 0);
    EXPECT_EQ(Calls(trace, "EndLevel"), 0);
    EXPECT_LT(IndexOf(trace, "scene_loaded", "scene", "Meadow"),
              IndexOf(trace, "scene_unloaded", "scene", "Meadow"))
        << "the new copy loads before the old one goes";
    EXPECT_GE(IndexOf(trace, "level_begin", "name", "Meadow"), 0);
    EXPECT_EQ(Current()->dataText, "trees 3\r\nflowers 5\n") << "the level data comes again";
}

TEST_F(GameFlowTest, WithoutALevelListEveryEndReloadsTheSceneJustPlayed) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        Facade()->settings.levelList = false;
        ASSERT_FALSE(TheGame()->HasLevelList());
        // The same scene is loaded again, so only a different level pointer tells the new copy
        // from the old.
        RecordingLevel* before = Current();
        win ? before->SetWin() : before->SetLose();
        Claim();
        ASSERT_TRUE(RunUntil([before] { return Running("Meadow") && Current() != before; }));
        auto trace = TakeTrace();
        EXPECT_EQ(Calls(trace, "NextLevel"), 0);
        const int begun = IndexOf(trace, "level_begin");
        ASSERT_GE(begun, 0);
        EXPECT_EQ(trace[begun]["scene"], "Meadow");
        EXPECT_EQ(trace[begun]["name"], "Meadow") << "the scene's name stands for the level";
        // The result screen closes shortly after the level begins. Without these frames the next
        // pass could take the old screen for its own and claim too early.
        Step(2);
    }
}

TEST_F(GameFlowTest, ResetLevelWithoutForceOnlyInRunAndWithForceInAnyState) {
    RecordingLevel* first = Current();
    // The first argument is the force flag.
    TheGame()->ResetLevel(false, false);
    EXPECT_EQ(TheGame()->state, Game::State::LOADING) << "in RUN it reloads at once, without a result screen";
    ASSERT_TRUE(RunUntil([first] { return Running("Meadow") && Current() != first; }));
    EXPECT_FALSE(TheGame()->resultView);
    EXPECT_TRUE(TheGame()->IsLevelRefresh());

    TheGame()->SetState(Game::State::SHOP);
    RecordingLevel* second = Current();
    TheGame()->ResetLevel(false, false);
    // Ten frames give a reload that was wrongly started time to show itself.
    Step(10);
    EXPECT_EQ(TheGame()->state, Game::State::SHOP) << "without force nothing outside RUN";
    EXPECT_EQ(Current(), second);
    TheGame()->ResetLevel(true, false);
    ASSERT_TRUE(RunUntil([second] { return Running("Meadow") && Current() != second; }));
    // Drops the events of the two reloads above, so that the count at the end covers only the lost
    // level and the forced calls after it.
    TakeTrace();

    Current()->SetLose();  // the preloading routine now waits for the claim
    TheGame()->ResetLevel(true, false);
    TheGame()->LoadLevel(true, false);
    Claim();
    ASSERT_TRUE(RunUntil([] { return TheGame()->IsRunning(); }));
    Step(10);
    auto trace = TakeTrace();
    // Three requests came in, the loss, the forced reset and the forced load, yet one scene was
    // loaded: the later two did not start a load of their own.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const nlohmann::json& e) { return e["ev"] == "scene_loaded"; }),
              1)
        << "with force, the list path still waits for the running load";
}

TEST_F(GameFlowTest, WinAndLossCountOnlyInRun) {
    Current()->SetWin();
    // The level's win has already moved the game to LOADING, so neither call counts and the later
    // loss cannot overturn `hasWon`.
    TheGame()->SetWin();
    TheGame()->SetLose();
    EXPECT_TRUE(TheGame()->hasWon);
    Claim();
    TheGame()->SetLose();  // still loading
    ASSERT_TRUE(RunUntil([] { return TheGame()->IsRunning(); }));
    auto trace = TakeTrace();
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const nlohmann::json& e) { return e["ev"] == "level_result"; }),
              1);
}

TEST_F(GameFlowTest, PauseIsCountedOverTheTimeScale) {
    Game* game = TheGame();
    struct Step {
        bool pause;
        float timeScale;
        int count;
    };
    // Two pauses need two resumes: after the first resume the count is 1 and time still stands.
    // The fifth row resumes with nothing paused and the count stays at 0, so the pause after it
    // works at once.
    const Step steps[] = {{true, 0, 1},  {true, 0, 2},  {false, 0, 1},
                          {false, 1, 0}, {false, 1, 0}, {true, 0, 1}};
    for (const Step& s : steps) {
        s.pause ? Current()->PauseGame() : Current()->ResumeGame();  // the level forwards to the game
        EXPECT_EQ(engine::Time::TimeScale(), s.timeScale);
        EXPECT_EQ(game->pauseCount, s.count);
    }
    // The table ends with one pause open, so this single resume brings the count to 0 and sets the
    // speed.
    game->gameSpeed = 0.5f;
    game->ResumeGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f) << "resumes to gameSpeed";
}

TEST_F(GameFlowTest, RewardedVideoAvailabilityFollowsTheFacade) {
    Game* game = TheGame();
    int ready = 0;
    game->RewardedVideoReadyEvent = [&] { ++ready; };
    bool watched = false;
    Facade()->ShowRewardedVideo([&](bool result) { watched = result; });
    // The game keeps its own answer and renews it here from the facade, whose video is taken while
    // it shows.
    game->CheckRewardedAds();
    EXPECT_FALSE(game->HasRewardedAds()) << "none is ready while one shows";
    ASSERT_TRUE(RunUntil([&] { return ready > 0; }, 60))
        << "registered by the boot, told when the next one is ready";
    EXPECT_TRUE(watched);
    EXPECT_TRUE(game->HasRewardedAds());

    // Showing another video leaves none ready again, so the true answer below can come only from
    // debug mode.
    Facade()->ShowRewardedVideo([](bool) {});
    Facade()->EnableDebugMode();
    game->CheckRewardedAds();
    EXPECT_TRUE(game->HasRewardedAds()) << "debug mode offers them anyway";
}

TEST_F(GameFlowTest, UnloadLevelTakesTheLevelAwayAndRestoresTheState) {
    TheGame()->UnloadLevel(false);
    EXPECT_EQ(TheGame()->state, Game::State::LOADING);
    // The game lets go of the level within the call itself; the scene is checked only once the
    // state is back at RUN.
    EXPECT_FALSE(TheGame()->level);
    ASSERT_TRUE(RunUntil([] { return TheGame()->IsRunning(); }));
    EXPECT_FALSE(Loaded("Meadow"));
    // No BeginLevel follows, since nothing is loaded in its place. The flag is "first" because the
    // level comes from the boot's load.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Meadow.EndLevel(first)"}));
}

TEST_F(GameFlowTest, GoHomeOnlyInRunUnlessForced) {
    TheGame()->SetState(Game::State::SHOP);
    TheGame()->GoHome(false);
    Step(30);
    // IndexOf gives -1 when no such view was pushed, here within 30 frames of the refused call.
    EXPECT_EQ(IndexOf(TakeTrace(), "view_push", "path", "UI/Views/Home"), -1);
    TheGame()->GoHome(true);
    // The home view comes up only after a fade, so up to 120 frames are allowed for it.
    ASSERT_TRUE(
        RunUntil([] { return UIManager::Instance()->GetTopMenuName(UILayer::FOREGROUND) == "Home"; }, 120));
    EXPECT_TRUE(UIManager::Instance()->NeedFadeIn()) << "it faded out first";
}

}  // namespace
}  // namespace game_test
