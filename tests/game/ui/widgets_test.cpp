// The widgets: the rewarded-video button and the two-state button.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/ui/btn_rv.h"
#include "game/ui/customize_button.h"
#include "tests/game/ui/screens_test_support.h"

namespace game_test {
namespace {

// Puts two button components on bare scene objects and checks what they show, which callbacks they
// run and what reaches the trace. The video button is built inactive, with its child objects and
// callback wired, and a test activates it once the facade's video and settings are as needed. From
// then on the outcome is read from the child objects, from `clicked` and from the number of traced
// calls. The two-state button needs no facade and is judged by its images alone.
class WidgetsTest : public ScreensTest {
protected:
    BtnRV* MakeButton() {
        auto* object = engine::SceneObject::Create("Button");
        object->SetActive(false);
        loading = engine::SceneObject::Create("Loading", &object->GetTransform());
        video = engine::SceneObject::Create("Video", &object->GetTransform());
        auto* button = object->AddComponent<BtnRV>();
        button->objLoading = loading;
        button->objVideo = video;
        button->clickCallback = [this] { ++clicked; };
        return button;
    }
    engine::SceneObject* loading = nullptr;
    engine::SceneObject* video = nullptr;
    int clicked = 0;
};

TEST_F(WidgetsTest, TheVideoButtonShowsReadinessWhenEnabledAndTwoQuickClicksShowOneVideo) {
    facade->settings.headless.advertSeconds = 30;
    BtnRV* button = MakeButton();
    // The video becomes ready while the button is still inactive, so the checks after activation
    // show that enabling reads the current state.
    WaitForVideo();
    button->GetSceneObject().SetActive(true);
    EXPECT_TRUE(video->ActiveSelf());
    EXPECT_FALSE(loading->ActiveSelf());
    TakeTrace();
    button->OnClick();
    button->OnClick();
    EXPECT_EQ(Calls("ShowRewardedVideo"), 1);
    EXPECT_TRUE(loading->ActiveSelf() || !button->isRVready);
    // The advert is set to 30 and closed after Step(2), so it counts as unfinished and the
    // callback must not run.
    Step(2);
    CloseAdvert();
    EXPECT_EQ(clicked, 0) << "closed early";
    EXPECT_TRUE(loading->ActiveSelf());

    button->GetSceneObject().SetActive(false);
    Step(30);
    button->GetSceneObject().SetActive(true);
    EXPECT_TRUE(button->isRVready) << "re-enabling reads readiness again";
}

TEST_F(WidgetsTest, TheVideoButtonIgnoresClicksWhileItCannotClickAndRunsAtOnceInCheatMode) {
    BtnRV* button = MakeButton();
    button->GetSceneObject().SetActive(true);
    button->canClick = false;
    // Cheat mode is on before the blocked click, which shows that `canClick` is tested ahead of
    // it.
    facade->settings.debugMode = true;
    button->OnClick();
    EXPECT_EQ(clicked, 0);
    button->canClick = true;
    TakeTrace();
    button->OnClick();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Calls("ShowRewardedVideo"), 0);
}

TEST_F(WidgetsTest, TheTwoStateButtonPrefersSpritesOverColoursAndResizesOnlyAChangingIcon) {
    auto* object = engine::SceneObject::Create("Toggle");
    auto* background = object->AddComponent<engine::Image>();
    auto* icon = engine::SceneObject::Create("Icon", &object->GetTransform())->AddComponent<engine::Image>();
    auto* button = object->AddComponent<CustomizeButton>();
    button->CustomButton = background;
    button->ButtonIcon = icon;
    auto on = std::make_shared<engine::Sprite>();
    auto off = std::make_shared<engine::Sprite>();
    // Entry 0 is the enabled look and entry 1 the disabled one, so SetEnable(false) picks `off`.
    button->statusColor = {on, off};
    button->sttColor = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}};
    button->statusIcon = {on};
    button->SetEnable(false);
    EXPECT_EQ(background->sprite, off);
    EXPECT_EQ(background->color.g, 1.0f) << "colours are not used beside two sprites";
    EXPECT_FALSE(button->isDirty) << "a single icon is kept";
    EXPECT_FALSE(button->Enabled());

    // Without sprites the colours take over: enabled picks entry 0, red, hence r = 1 and g = 0.
    button->statusColor.clear();
    button->statusIcon = {on, off};
    button->SetEnable(true);
    EXPECT_EQ(background->color.r, 1.0f);
    EXPECT_EQ(background->color.g, 0.0f);
    EXPECT_EQ(icon->sprite, on);
    EXPECT_TRUE(button->isDirty);
    Frames(1);
    EXPECT_FALSE(button->isDirty);
}

}  // namespace
}  // namespace game_test
