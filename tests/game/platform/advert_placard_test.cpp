/*
 * Shows test adverts through the loaded application and reads the placard each one puts in the
 * scene: title, countdown text and close button. The fixture registers the engine types and loads
 * the application before it sets the advert length and cooldown, so both tests begin with nothing
 * on show. Closing goes through the button's own press, which must reach the callback given to the
 * application.
 */
#include "game/platform/advert_placard.h"

#include "engine/render/render_types.h"
#include "engine/text/text_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_types.h"
#include "game/platform/game_application.h"
#include "game_test_support.h"

namespace game_test {
namespace {

using Quillo::AdvertPlacard;
using Quillo::GameApplication;

// The placard's look as the game ships it.
class AdvertPlacardTest : public GameTest {
protected:
    AdvertPlacardTest() : GameTest({DRIZZLE_ASSETS_DIR, {}}) {
        engine::RegisterRenderTypes();
        engine::RegisterTextTypes();
        engine::RegisterUiTypes();
        app = engine::SceneObject::Create("Quillo")->AddComponent<GameApplication>();
        app->Load({});
        Frames(3);
        app->settings.headless.advertSeconds = 2.0f;
        app->settings.headless.interstitialCooldownSeconds = 0.0f;
    }
    // Looks the placard up by name on each call, with no null check, so an advert must be on show.
    AdvertPlacard* Shown() { return engine::SceneObject::Find("TestAdvert")->GetComponent<AdvertPlacard>(); }
    std::string Countdown() { return Shown()->countdown->text; }
    bool CloseShown() { return Shown()->closeButton->ActiveSelf(); }

    GameApplication* app;
};

TEST_F(AdvertPlacardTest, InterstitialCountsDownOnItsCanvasThenOffersTheCloseButton) {
    int closed = 0;
    app->ShowInterstitial([&closed] { ++closed; });
    ASSERT_NE(Shown()->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(Shown()->title->text, "Test advert");
    EXPECT_EQ(Countdown(), "2");
    EXPECT_FALSE(CloseShown());
    // The counts fit sixty frames a second: 61 leave just under one of the two seconds, shown
    // rounded up as 1, and 121 in all pass the end.
    Frames(61);
    EXPECT_EQ(Countdown(), "1");
    Frames(60);
    EXPECT_EQ(Countdown(), "");
    ASSERT_TRUE(CloseShown());
    Shown()->closeButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(closed, 1);
}

TEST_F(AdvertPlacardTest, RewardedVideoCanBeSkippedFromTheStart) {
    // Gives the rewarded video a frame to become ready; a request that cannot be served gets false
    // at once, with no placard.
    Frames(1);
    std::vector<bool> results;
    app->ShowRewardedVideo([&results](bool success) { results.push_back(success); });
    EXPECT_EQ(Shown()->title->text, "Test rewarded video");
    EXPECT_TRUE(CloseShown());
    Shown()->closeButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace game_test
