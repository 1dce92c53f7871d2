// The view manager's other services: waiting for it, the fades, confetti, conversions, feedback.
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/platform/game_application.h"
#include "game/platform/game_application_desktop.h"
#include "tests/game/ui/ui_test_support.h"

namespace game_test {
namespace {

// Runs the test's routines (a component of its own, as callers of the manager are).
class RoutineHost : public engine::Component {};

// The frame number is written once the wait is over, so a caller that presets zero can tell a
// routine still waiting from one that has ended.
engine::Routine AwaitReady(UIManager* manager, uint64_t* doneFrame) {
    co_await manager->WaitForReady();
    *doneFrame = engine::Time::FrameCount();
}

// Taking the routine by value keeps it alive inside this one for as long as it is awaited; the
// flag changes after that.
engine::Routine Await(engine::Routine routine, bool* done) {
    co_await std::move(routine);
    *done = true;
}

class UIManagerServicesTest : public ViewTest {
protected:
    UIManagerServicesTest() { host = engine::SceneObject::Create("Host")->AddComponent<RoutineHost>(); }

    // Starts `routine` on the host; `done` turns true when it has ended.
    std::shared_ptr<bool> Start(engine::Routine routine) {
        // The running routine holds just a raw pointer to the flag, so the caller must keep the
        // returned pointer until the routine has ended.
        auto done = std::make_shared<bool>(false);
        host->StartRoutine(Await(std::move(routine), done.get()));
        return done;
    }

    RoutineHost* host = nullptr;
};

TEST_F(UIManagerServicesTest, WaitForReadyCostsNoFrameWhenIdle) {
    uint64_t doneFrame = 0;
    // Moves the frame count on first, so that the zero doneFrame starts with cannot pass for the
    // current frame.
    Frames(2);
    host->StartRoutine(AwaitReady(manager, &doneFrame));
    EXPECT_EQ(doneFrame, engine::Time::FrameCount()) << "ended within the call";

    auto pushed = Push("Views/Animated");
    doneFrame = 0;
    // The animated push is still running, so this wait has to suspend and doneFrame stays at its
    // preset zero.
    host->StartRoutine(AwaitReady(manager, &doneFrame));
    EXPECT_EQ(doneFrame, 0u);
    for (int i = 0; i < 60 && !doneFrame; ++i) Frames(1);
    ASSERT_TRUE(pushed->called);
    // The waiting routine may resume in the frame of the push's callback or in the next: with a
    // callback in frame 9, both 9 and 10 pass.
    EXPECT_GE(doneFrame, pushed->frame);
    EXPECT_LE(doneFrame, pushed->frame + 1);
}

TEST_F(UIManagerServicesTest, FadeOutLeavesTheOverlayOpaqueUntilFadeIn) {
    // The fixture leaves the overlay switched off with alpha 0. Starting the fade switches it on
    // within the call, before a frame has changed the alpha.
    auto out = Start(manager->FadeOut());
    EXPECT_TRUE(manager->NeedFadeIn());
    EXPECT_TRUE(overlay->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
    float last = 0;
    for (int i = 0; i < 30 && !*out; ++i) {
        Frames(1);
        EXPECT_GE(overlay->color.a, last) << "fades in steadily";
        last = overlay->color.a;
    }
    ASSERT_TRUE(*out);
    // Half a second more at 60 frames per second, to show that nothing switches the overlay off
    // until a fade-in is asked for.
    Frames(30);
    EXPECT_TRUE(overlay->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f);
    EXPECT_FLOAT_EQ(overlay->color.r, 0.1f) << "the colour itself is kept";
    EXPECT_FLOAT_EQ(overlay->color.b, 0.3f);
    EXPECT_TRUE(manager->NeedFadeIn());

    // A wrong alpha is planted here so that the check below proves the fade-in sets its own
    // starting value.
    overlay->color.a = 0.3f;
    auto in = Start(manager->FadeIn());
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f) << "the fade-in starts opaque whatever the alpha was";
    for (int i = 0; i < 30 && !*in; ++i) Frames(1);
    ASSERT_TRUE(*in);
    EXPECT_FALSE(overlay->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(manager->NeedFadeIn());
    // The last alpha written need not be exactly zero, because the object is switched off by then
    // and no longer drawn.
    EXPECT_LT(overlay->color.a, 0.2f);
}

TEST_F(UIManagerServicesTest, FadesWithoutAnOverlayEndAtOnce) {
    manager->transitionOverlay = nullptr;
    // The temporary flag lives to the end of this statement, which is enough because the routine
    // ends inside Start.
    EXPECT_TRUE(*Start(manager->FadeOut()));
    EXPECT_FALSE(manager->NeedFadeIn()) << "left unchanged";
    EXPECT_TRUE(*Start(manager->FadeIn()));
}

TEST_F(UIManagerServicesTest, ConfettiCanvasSizeAndConversions) {
    manager->TriggerConfetti();  // nothing assigned: nothing happens
    auto* confetti = engine::SceneObject::Create("Confetti", &root->GetTransform())
                         ->AddComponent<engine::ParticleSystem>();
    // Both steps keep the system silent, so that IsPlaying below can only come from
    // TriggerConfetti.
    confetti->main.playOnAwake = false;
    confetti->Stop();
    manager->pConfetti = confetti;
    manager->TriggerConfetti();
    EXPECT_TRUE(confetti->IsPlaying());

    // This is the sizeDelta the fixture gives the root.
    EXPECT_EQ(manager->GetCanvasSize(), (engine::Vec2{1080, 1920}));
    EXPECT_EQ(manager->WorldToViewportPoint({1, 2, 3}), (engine::Vec2{0, 0})) << "no camera";

    auto* camera = engine::SceneObject::Create("UICamera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // The orthographic size is half the visible height, so y = 10 lies on the top edge: 0.5 + 10 /
    // (2 * 10) = 1.0 in viewport units.
    camera->orthographicSize = 10;
    manager->uiCamera = camera;
    engine::Vec2 centre = manager->WorldToViewportPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    engine::Vec2 top = manager->WorldToViewportPoint({0, 10, 5});
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    // A round trip: the camera turns (0.25, 0.75) into pixels and the manager must return the same
    // pair, whatever the screen size is.
    engine::Vec3 screen = camera->ViewportToScreenPoint({0.25f, 0.75f, 1});
    engine::Vec2 back = manager->ScreenToViewportPoint(screen);
    EXPECT_NEAR(back.x, 0.25f, 1e-4f);
    EXPECT_NEAR(back.y, 0.75f, 1e-4f);

    manager->ShowBackground();
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    manager->HideBackground();
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Depth);
}

TEST_F(UIManagerServicesTest, ButtonFeedbackIsALightHapticTick) {
    Quillo::GameApplication::SetPlatformImplementation(std::make_shared<Quillo::GameApplicationDesktop>());
    // Drops what was traced so far, so that the count of two covers just the two calls below.
    TakeTrace();
    manager->OnClickButton();  // without a sound system only the haptic
    manager->OnCloseButton();
    auto haptics = TakeTrace("haptic");
    ASSERT_EQ(haptics.size(), 2u);
    EXPECT_EQ(haptics[0]["type"], "ImpactLight");
    EXPECT_EQ(haptics[1]["type"], "ImpactLight");
}

}  // namespace
}  // namespace game_test
