// The languages list, the rate, update and tracking-consent prompts from their templates.
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/text/text_types.h"
#include "game/core/event_listener.h"
#include "game/localization/localization.h"
#include "game/ui/att_view.h"
#include "game/ui/languages_view.h"
#include "game/ui/rate_view.h"
#include "game/ui/update_view.h"
#include "tests/game/ui/screens_test_support.h"

namespace game_test {
namespace {

// Sets up what the prompts lean on: an event hub, a localization with English loaded, and a URL
// opener that writes links into a list. Settle then lets the effects of a press finish.
class SmallScreensTest : public ScreensTest {
protected:
    SmallScreensTest() {
        engine::RegisterTextTypes();
        hub = engine::SceneObject::Create("EventListener")->AddComponent<EventListener>();
        localization = engine::SceneObject::Create("Localization")->AddComponent<Localization>();
        localization->languageData = engine::Resources::Load<LanguageData>("Localization/LanguageData");
        localization->LoadLanguage("EN", true, {});
        // Loading runs over several frames, so the tests begin once English is in place.
        Frames(5);
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        TakeTrace();
    }
    // The opener captured this fixture, so it must not stay registered after the fixture is gone.
    ~SmallScreensTest() override { engine::Application::SetUrlOpener(nullptr); }

    // Collects the buttons in child order, which is also the order of the language data, so an
    // index fits both. A child without the component leaves a null entry.
    std::vector<CustomizeButton*> Buttons(LanguagesView* view) const {
        std::vector<CustomizeButton*> buttons;
        const engine::Transform& parent = view->Content->GetTransform();
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            buttons.push_back(parent.Child(i)->GetSceneObject().GetComponent<CustomizeButton>());
        return buttons;
    }
    void Settle() {
        // Picking a language starts both a load and a change of screens, so both must have ended.
        // The limit of 120 frames keeps the test from hanging, and the later checks then fail.
        for (int i = 0; i < 120 && (!manager->IsReady() || localization->IsLoading()); ++i) Frames(1);
        Frames(2);
    }

    EventListener* hub = nullptr;
    Localization* localization = nullptr;
    std::vector<std::string> opened;
};

TEST_F(SmallScreensTest, TheLanguageListShowsEveryLanguageWithTheCurrentOneEnabled) {
    auto* view = dynamic_cast<LanguagesView*>(PushNow("UI/Views/LanguagesView"));
    ASSERT_NE(view, nullptr);
    const auto buttons = Buttons(view);
    // Fatal, because the loop uses the button's index to read the language data.
    ASSERT_EQ(buttons.size(), 11u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const LanguageInfo& info = view->languageData->infos[i];
        ASSERT_NE(buttons[i], nullptr);
        EXPECT_EQ(buttons[i]->GetSceneObject().Name(), info.Name);
        // Enabled marks the current language here and does not mean that a press has an effect:
        // pressing the enabled button does nothing, as the next test shows.
        EXPECT_EQ(buttons[i]->Enabled(), info.Name == "EN") << info.Name;
        EXPECT_EQ(buttons[i]->ButtonIcon->sprite, info.languageSprite) << info.Name;
    }
}

TEST_F(SmallScreensTest, PickingALanguageLoadsItAnnouncesItAndClosesTheList) {
    int announced = 0;
    // Kept in a variable because the same delegate is needed to unsubscribe. It refers to a local
    // counter, so it is removed at the end of the test while the hub still lives.
    const Quillo::Delegate<> count([&announced] { ++announced; });
    hub->LanguageChangedEvents += count;
    auto* view = dynamic_cast<LanguagesView*>(PushNow("UI/Views/LanguagesView"));
    ASSERT_NE(view, nullptr);
    CustomizeButton* current = nullptr;
    CustomizeButton* french = nullptr;
    for (CustomizeButton* button : Buttons(view)) {
        // The buttons are told apart by their object names, which carry the language codes.
        if (button->GetSceneObject().Name() == "EN") current = button;
        if (button->GetSceneObject().Name() == "FR") french = button;
    }
    ASSERT_TRUE(current && french);
    // The current language goes first, while the list is still open; picking French afterwards
    // closes it.
    current->OnButtonPressed();
    Settle();
    EXPECT_EQ(Count(), 1u) << "the current language's button does nothing";
    EXPECT_EQ(announced, 0);
    french->OnButtonPressed();
    Settle();
    EXPECT_EQ(localization->CurrentLanguage(), "FR");
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Count(), 0u);
    hub->LanguageChangedEvents -= count;
}

// The list was built from the full data when it was pushed, so the test clears it and builds it
// again from one language. The localization keeps its full data.
TEST_F(SmallScreensTest, WithOneLanguageNoPressHasAnyEffect) {
    auto only = std::make_shared<LanguageData>();
    only->infos = {localization->languageData->GetLanguageInfo("EN")};
    auto* view = dynamic_cast<LanguagesView*>(PushNow("UI/Views/LanguagesView"));
    ASSERT_NE(view, nullptr);
    for (CustomizeButton* button : Buttons(view))
        engine::SceneObject::DestroyImmediate(&button->GetSceneObject());
    view->languageData = only;
    view->InitButtons();
    const auto buttons = Buttons(view);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons[0]->Enabled());
    buttons[0]->OnButtonPressed();
    Settle();
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(localization->CurrentLanguage(), "EN");
}

TEST_F(SmallScreensTest, RateAndUpdateOpenTheStorePageAndStayOpen) {
    engine::Application::SetPackageIdentifier("com.quillo.drizzle");
    // The link is the store's scheme followed by the package identifier set above.
    const std::string store = "market://details?id=com.quillo.drizzle";
    auto* rate = dynamic_cast<RateView*>(PushNow("UI/Views/Rate"));
    ASSERT_NE(rate, nullptr);
    rate->OnRatingButtonPressed();
    auto* update = dynamic_cast<UpdateView*>(PushNow("UI/Views/UpdateView"));
    ASSERT_NE(update, nullptr);
    update->OnUpdateButtonPressed();
    EXPECT_EQ(opened, (std::vector<std::string>{store, store}));
    EXPECT_EQ(TrackingEvents(), (std::vector<std::string>{"press_rating", "press_update_game"}));
    // Both prompts are still on the stack: opening the store page closes neither.
    EXPECT_EQ(Count(), 2u);
}

TEST_F(SmallScreensTest, TrackingConsentAsksTheFacadeThenCallsBackAndCloses) {
    auto* consent = dynamic_cast<ATTView*>(PushNow("UI/Views/ATTView"));
    ASSERT_NE(consent, nullptr);
    int called = 0;
    // Set after the push and before the press, since the press leads to the call. It must come
    // exactly once, and the prompt is gone afterwards.
    consent->callback = [&called] { ++called; };
    consent->OnTrackingEnable();
    Settle();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Calls("RequestAuthorizationTracking"), 1);
    EXPECT_EQ(Count(), 0u);
}

}  // namespace
}  // namespace game_test
