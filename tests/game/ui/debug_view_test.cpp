// The developer screen from its template: the log mirror, the console toggle and the HUD toggle.
#include "game/ui/debug_view.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/text/text_types.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/hud_view.h"
#include "tests/game/ui/screens_test_support.h"

namespace game_test {
namespace {

// Checks that the developer screen mirrors the engine's console and that its two toggles undo
// themselves. The fixture pushes the view and lets the start-up lines pass; tests that need an
// exact text also clear the console first. Log lines reach the text on the next frame, so a test
// logs, runs a frame, then reads. The toggles act at once and are checked without a frame between.
class DebugViewTest : public ScreensTest {
protected:
    DebugViewTest() {
        engine::RegisterTextTypes();
        view = dynamic_cast<DebugView*>(PushNow(DebugView::VIEW_PATH, DebugView::VIEW_LAYER));
        // An ASSERT cannot be used in a constructor, so this records a failure without stopping
        // the test.
        EXPECT_NE(view, nullptr);
        Frames(5);  // past the start-up's own lines
    }
    engine::LogConsole& Console() { return engine->Console(); }
    // Enough lines that the log is taller than its scroll view.
    void LogMany() {
        for (int i = 0; i < 60; ++i) engine::Log::Info("line " + std::to_string(i));
        // The view copies the console once a frame, so the text has its new height only after
        // this.
        Frames(1);
    }

    DebugView* view = nullptr;
};

TEST_F(DebugViewTest, AnEmptyLogGivesAnEmptyTextAndThePanelStartsHidden) {
    Console().Clear();
    Frames(1);
    EXPECT_EQ(view->logText->text, "");
    EXPECT_EQ(view->lvName->text, "");
    EXPECT_FALSE(view->showConsole);
    EXPECT_FALSE(view->consolePanel->ActiveSelf());
}

TEST_F(DebugViewTest, EveryLineIsShownRedOldestFirstFromTheFrameItIsLogged) {
    Console().Clear();
    Frames(1);
    // The second argument is a tag that goes in front of the message. Warning and error get the
    // same red, and the last line ends with a newline too.
    engine::Log::Warning("the first", "[Quillo]");
    engine::Log::Error("the second");
    EXPECT_EQ(view->logText->text, "") << "the view follows the console once a frame";
    Frames(1);
    EXPECT_EQ(view->logText->text,
              "<color=#FF0000>[Quillo] the first</color>\n<color=#FF0000>the second</color>\n");
}

TEST_F(DebugViewTest, TogglingTheConsoleTwiceHidesItAgainAndOnlyShowingScrolls) {
    LogMany();
    engine::ScrollRect* scroll = view->logScrollRect.Get();
    view->ToggleConsole();
    EXPECT_TRUE(view->consolePanel->ActiveSelf());
    // Position 0 is the bottom of the log and 1 is the top.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f) << "shown at its last line";
    EXPECT_FLOAT_EQ(scroll->velocity.y, 1000.0f);
    EXPECT_GT(scroll->content->Size().y,
              scroll->GetSceneObject().GetComponent<engine::RectTransform>()->Size().y)
        << "the content holds every line";

    // Moved to the top by hand, so that a scroll on hiding would show as a jump back to 0.
    scroll->SetVerticalNormalizedPosition(1);
    view->ToggleConsole();
    EXPECT_FALSE(view->showConsole);
    EXPECT_FALSE(view->consolePanel->ActiveSelf());
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "hiding does not scroll";
    EXPECT_FLOAT_EQ(scroll->velocity.y, 0.0f);
}

TEST_F(DebugViewTest, OpenPushesOneViewThatTogglesTheHUDItWasHanded) {
    auto* hud = dynamic_cast<HUDView*>(PushNow(Game::HUD_VIEW));
    ASSERT_NE(hud, nullptr);
    // Removes the fixture's own view, so the count below covers only what Open pushed. `view` must
    // not be used after this.
    PopNow(DebugView::VIEW_LAYER);
    DebugView::Open(hud);
    Frames(10);
    // Opening again while the screen is up must not add a second one.
    DebugView::Open(hud);
    Frames(10);
    ASSERT_EQ(Count(DebugView::VIEW_LAYER), 1u);
    auto* opened = dynamic_cast<DebugView*>(At(0, DebugView::VIEW_LAYER));
    ASSERT_NE(opened, nullptr);
    opened->ToggleHUD();
    EXPECT_FALSE(hud->isHUDEnable);
    // The HUD is hidden through its content's alpha, and the second toggle brings it back to full.
    EXPECT_EQ(hud->content->alpha, 0.0f);
    opened->ToggleHUD();
    EXPECT_EQ(hud->content->alpha, 1.0f);
}

}  // namespace
}  // namespace game_test
