// The heads-up display from its template: the water gauge and its warning, the level number,
// the result icon and the buttons with and without cheat mode.
#include "game/ui/hud_view.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/economy/shop_view.h"
#include "tests/game/ui/screens_test_support.h"

namespace game_test {
namespace {

// Ties the pushed HUD and the fixture's Game to each other, with the game already in RUN, so a
// button press can be followed through to the game's state.
class HUDViewTest : public ScreensTest {
protected:
    HUDViewTest() {
        hud = dynamic_cast<HUDView*>(PushNow("UI/Views/HUD"));
        EXPECT_NE(hud, nullptr);
        hud->game = game;
        game->hud = hud;
        // Drops what loading and pushing recorded, so that Calls and TrackingEvents report the
        // test's own actions.
        TakeTrace();
    }
    // A switched-off parent counts as hidden too. An unassigned reference also gives false, so a
    // check for hidden passes on a missing object.
    bool Shown(const engine::Ref<engine::SceneObject>& object) const {
        return object && object->ActiveInHierarchy();
    }
    HUDView* hud = nullptr;
};

TEST_F(HUDViewTest, TheOutOfWaterWarningShowsAtExactlyNoWater) {
    hud->OnStartPlay(true);
    const struct {
        float per;
        bool warning;
        float target;
    } cases[] = {{0.0f, true, 0.0f}, {1e-6f, false, 1e-6f}, {-0.5f, false, 0.0f}, {1.7f, false, 1.0f}};
    for (const auto& c : cases) {
        hud->OnUpdateWater(c.per, 0.25f);
        EXPECT_EQ(Shown(hud->objOutOfWater), c.warning) << c.per;
        EXPECT_FLOAT_EQ(hud->nextPer, c.target) << c.per;
        EXPECT_FLOAT_EQ(hud->currentPercentLevel, 0.25f) << "progress follows without easing";
    }
}

TEST_F(HUDViewTest, TheWaterGaugeEasesATenthOfTheFrameTimeAndLandsFromLongFrames) {
    hud->OnStartPlay(true);
    // Starts from an empty gauge so that the first step can be worked out exactly.
    hud->currentPer = 0;
    hud->OnUpdateWater(1, 0);
    // The gauge covers a share of the gap equal to the frame time over 0.1 s: 1/60 s gives 1/6,
    // which is 700 / 6 = 116.7 of the full height. A frame of 0.1 s gives a share of 1 and lands
    // on the target.
    engine->RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(hud->currentPer, 1.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(hud->rtProgress->sizeDelta.y, 700.0f / 6.0f, 0.05f);
    EXPECT_FLOAT_EQ(hud->rtProgress->sizeDelta.x, 100.0f);
    engine->RunFrame(0.1f);
    EXPECT_FLOAT_EQ(hud->currentPer, 1.0f);
}

TEST_F(HUDViewTest, StartAndInPlayGroupsSwitchWithTheFirstTouch) {
    EXPECT_TRUE(Shown(hud->objStart));
    EXPECT_FALSE(Shown(hud->objInGame));
    hud->OnStartPlay(true);
    EXPECT_FALSE(Shown(hud->objStart));
    EXPECT_TRUE(Shown(hud->objInGame));
}

TEST_F(HUDViewTest, SetupLevelShowsTheNumberOrMinusOneWithoutALevelList) {
    hud->SetupLevel(nullptr);
    EXPECT_EQ(hud->levelText->text, "Level 1");
    EXPECT_EQ(hud->txtLevel->text, "1");
    facade->settings.levelList = false;
    // Locked on purpose before the second call, to show that the setup unlocks the buttons even
    // when there is no level list.
    hud->lockedButtons = true;
    hud->SetupLevel(nullptr);
    EXPECT_EQ(hud->levelText->text, "Level -1");
    EXPECT_EQ(hud->txtLevel->text, "-1");
    EXPECT_FALSE(hud->lockedButtons);
}

TEST_F(HUDViewTest, CheatModeSkipsWithoutAVideoAndRetriesWithoutAnAdvert) {
    facade->settings.debugMode = true;
    hud->OnSkipButtonPressed();
    EXPECT_EQ(game->state, Game::State::RESULT);
    EXPECT_TRUE(game->hasWon);
    EXPECT_EQ(Calls("ShowRewardedVideo"), 0);

    // The skip has ended the level, so the run state and the unlocked buttons are put back; a
    // locked HUD ignores the retry button.
    game->state = Game::State::RUN;
    hud->lockedButtons = false;
    hud->RefreshButtonPressed();
    EXPECT_EQ(game->state, Game::State::LOADING) << "the level reloads at once";
    EXPECT_EQ(Calls("ShowInterstitial"), 0);
}

TEST_F(HUDViewTest, SkippingWithoutCheatsNeedsAWatchedVideo) {
    // The fixture's adverts last 0 seconds and would count as watched at once. With 30 seconds,
    // closing after two frames is an early close.
    facade->settings.headless.advertSeconds = 30;
    WaitForVideo();
    TakeTrace();
    hud->OnSkipButtonPressed();
    EXPECT_EQ(TrackingEvents(), (std::vector<std::string>{"rv_skip_level"}));
    Step(2);
    ASSERT_TRUE(CloseAdvert()) << "a video is shown";
    EXPECT_EQ(game->state, Game::State::RUN) << "closed early: no skip";

    // Calls the video's return directly, as for one watched to the end, and the level is won.
    hud->OnRewardedVideoReturn(true);
    EXPECT_EQ(game->state, Game::State::RESULT);
    // The state is now RESULT. Clearing hasWon makes it visible if the second return were to win
    // the level again.
    game->hasWon = false;
    hud->OnRewardedVideoReturn(true);
    EXPECT_FALSE(game->hasWon) << "only in RUN";
}

// Hiding works through the canvas group's alpha, and isHUDEnable has to be back at true after the
// second press. Outside cheat mode the press leaves the alpha at 1.
TEST_F(HUDViewTest, TheCheatButtonTogglesTheHUDOnlyInCheatMode) {
    hud->OnCheatButtonPressed();
    EXPECT_FLOAT_EQ(hud->content->alpha, 1.0f);
    facade->settings.debugMode = true;
    hud->OnCheatButtonPressed();
    EXPECT_FLOAT_EQ(hud->content->alpha, 0.0f);
    hud->OnCheatButtonPressed();
    EXPECT_FLOAT_EQ(hud->content->alpha, 1.0f);
    EXPECT_TRUE(hud->isHUDEnable);
}

TEST_F(HUDViewTest, TheResultIconLocksRetryPlaysAndHidesAgain) {
    hud->ShowResultIcon(true);
    EXPECT_TRUE(hud->lockedButtons);
    ASSERT_TRUE(hud->resultIcon);
    EXPECT_TRUE(hud->resultIcon->GetSceneObject().ActiveSelf());
    hud->RefreshButtonPressed();
    EXPECT_EQ(game->state, Game::State::RUN) << "retry is ignored during the result";
    // A hundred steps are about 1.7 seconds, long enough for the icon's animation to finish and
    // switch its object off.
    Step(100);
    EXPECT_FALSE(hud->resultIcon->GetSceneObject().ActiveSelf()) << "its animation ended and hid it";
}

TEST_F(HUDViewTest, TheSettingsAndShopButtonsOpenTheirScreensHandingOverTheHUD) {
    EXPECT_TRUE(Shown(hud->objSetting));
    EXPECT_TRUE(Shown(hud->objShop)) << "shown before the run";
    hud->OnStartPlay(true);
    EXPECT_FALSE(Shown(hud->objShop)) << "the shop dresses the runner of the next run only";
    hud->OnShowShop();
    // The shop arrives some frames after the request. The limit of 120 frames keeps a screen that
    // never gets ready from hanging the test.
    for (int i = 0; i < 120 && !manager->IsReady(); ++i) Frames(1);
    auto* shop = dynamic_cast<ShopView*>(manager->GetViewStack(UILayer::FOREGROUND).back().Get());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->hudView.Get(), hud);
}

}  // namespace
}  // namespace game_test
