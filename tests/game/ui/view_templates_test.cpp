// The game's own view content: the home templates, the shared show and hide controllers, and the
// views sample scene.
#include <filesystem>

#include "engine/anim/animator_controller.h"
#include "engine/core/resources.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/game/ui/ui_test_support.h"

namespace game_test {
namespace {

// Uses the game's real asset folder in place of the test one, with the generated resources as a
// second place to look.
EngineOptions GameAssets() {
    return {DRIZZLE_ASSETS_DIR, {std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"}};
}

class ViewTemplatesTest : public ViewTest {
protected:
    ViewTemplatesTest() : ViewTest(GameAssets()) {}

    void Press(UIView* view, const std::string& button) {
        engine::Transform* at = view->GetTransform().Find(button);
        // An ASSERT in a helper leaves only the helper, so the test itself carries on after a
        // missing button is reported.
        ASSERT_NE(at, nullptr) << button;
        at->GetSceneObject().GetComponent<engine::Button>()->Press();
    }
};

TEST_F(ViewTemplatesTest, HomeFadesInAndItsPlayButtonClosesIt) {
    auto pushed = Push("UI/Views/Home");
    ASSERT_TRUE(manager->IsInTransition());
    Frames(1);
    // The view is not on its stack and its callback has not run while the show plays, so it is
    // reached as the first child of the Foreground parent.
    auto* group = manager->LayerTransforms[1]
                      ->GetTransform()
                      .Child(0)
                      ->GetSceneObject()
                      .GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // One frame into the show the alpha may have moved a little from zero, hence the margin.
    EXPECT_LT(group->alpha, 0.2f) << "starts faded out";
    for (int i = 0; i < 60 && !pushed->called; ++i) Frames(1);
    ASSERT_TRUE(pushed->called);
    UIView* home = pushed->view.Get();
    EXPECT_TRUE(home->isFullscreen);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(home->GetTransform().Find("Content")->LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, "Animator")) << "every curve found its target";

    Press(home, "Content/Play");
    for (int i = 0; i < 60 && !manager->IsReady(); ++i) Frames(1);
    // One more frame lets the destruction take effect, so that the Ref checked below reads as
    // empty.
    Frames(1);
    EXPECT_TRUE(manager->IsLayerEmpty(UILayer::FOREGROUND));
    EXPECT_FALSE(pushed->view);
}

TEST_F(ViewTemplatesTest, HomeViewPopsUpOverTheViewBelowAndContinueClosesOnlyItself) {
    UIView* home = PushNow("UI/Views/Home");
    UIView* panel = PushNow("UI/Views/HomeView");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isFullscreen);
    // HomeView is not full-screen, so the walk that hides lower views does not run and Home keeps
    // both its active state and its object.
    EXPECT_TRUE(home->IsActive());
    EXPECT_TRUE(home->GetSceneObject().ActiveSelf());
    EXPECT_EQ(panel->GetTransform().Find("Content")->LocalScale(), (engine::Vec3{1, 1, 1}));

    Press(panel, "Content/Continue");
    // Nothing else is queued, so the manager being ready means that the pop started by the button
    // is over.
    for (int i = 0; i < 60 && !manager->IsReady(); ++i) Frames(1);
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(At(0), home);
}

TEST_F(ViewTemplatesTest, SharedControllersEndBothTransitionsWithTheirEvents) {
    // Walking the folder means that a controller added later is checked without a change here.
    const std::filesystem::path folder = std::filesystem::path(DRIZZLE_ASSETS_DIR) / "resources/UI/Anim";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The stem drops the file extension, as resource paths are written without one.
        std::string path = "UI/Anim/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        auto controller = engine::Resources::Load<engine::AnimatorController>(path);
        ASSERT_TRUE(controller);
        // One word serves as both the trigger and the state name, and each pair adds the view
        // method its clip has to call at the end.
        for (const auto& [trigger, endEvent] :
             {std::pair{"Show", "OnEndPlayingAnimShow"}, std::pair{"Hide", "OnEndPlayingAnimHide"}}) {
            int parameter = controller->FindParameter(trigger);
            // Must be checked before the cast below, which would turn a negative index into a huge
            // one.
            ASSERT_GE(parameter, 0) << trigger;
            EXPECT_EQ(controller->parameters[static_cast<size_t>(parameter)].type,
                      engine::AnimatorParameterType::Trigger);
            // A negative result would become a huge index after the cast, which at() rejects.
            const engine::AnimatorState& state =
                controller->states.at(static_cast<size_t>(controller->FindState(trigger)));
            ASSERT_TRUE(state.clip);
            ASSERT_FALSE(state.clip->events.empty());
            // The last event has to be the end hook and lie exactly at the clip's length: in a 0.1
            // s clip, at 0.1. Earlier, the view would count as finished while still moving.
            EXPECT_EQ(state.clip->events.back().function, endEvent);
            EXPECT_FLOAT_EQ(state.clip->events.back().time, state.clip->length)
                << "the transition ends with its clip";
        }
        ++checked;
    }
    // Guards against a folder with too few files, for which the loop would pass having checked
    // little or nothing.
    EXPECT_GE(checked, 3);
}

// The sample as a folder of its own laid over the game's assets, as
// `drizzle --assets assets/samples/views` runs it.
class ViewsSampleTest : public GameTest {
protected:
    // Built on GameTest and not ViewTest, because the sample scene brings its own UIManager. The
    // UI types are therefore registered here, before the scene that uses them is loaded.
    ViewsSampleTest()
        : GameTest({std::filesystem::path(DRIZZLE_ASSETS_DIR) / "samples/views",
                    {std::filesystem::path(DRIZZLE_ASSETS_DIR) / "resources",
                     std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"}}) {
        GeneralGame::RegisterUITypes();
    }
};

TEST_F(ViewsSampleTest, PushesAndPopsOnItsTimetableThenFiresTheConfetti) {
    ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("views_sample", engine::LoadSceneMode::Single));
    // Drops the entries made while loading, so that the steps below begin with the running scene.
    TakeTrace();
    // 420 frames are seven seconds at 60 per second, which has to cover the sample's whole
    // timetable.
    Frames(420);
    std::vector<std::string> steps;
    for (const auto& e : TakeTrace()) {
        if (e["ev"] == "view_push") steps.push_back("push " + e["view"].get<std::string>());
        if (e["ev"] == "view_pop") steps.push_back("pop " + e["view"].get<std::string>());
        // A log entry at a level other than Info fails the test but does not stop it, so the whole
        // list of steps is still compared.
        if (e["ev"] == "log" && e["level"] != "Info") ADD_FAILURE() << e.dump();
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"push Home", "push HomeView", "pop HomeView", "push Sheet",
                                               "pop Sheet", "pop Home"}));
    // The manager comes from the loaded scene, so it is looked up through its instance and not
    // held by the fixture.
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsLayerEmpty(UILayer::FOREGROUND));
    ASSERT_TRUE(manager->pConfetti);
    // The confetti is the last step, so it must still have life in it when the frames run out.
    EXPECT_TRUE(manager->pConfetti->IsAlive());
}

}  // namespace
}  // namespace game_test
