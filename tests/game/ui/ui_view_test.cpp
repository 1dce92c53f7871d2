// The view base: instant and animated show and hide, SetActive, and controllers that cannot end.
#include "tests/game/ui/ui_test_support.h"

namespace game_test {
namespace {

class UIViewTest : public ViewTest {};

TEST_F(UIViewTest, WithoutAnAnimatorShowAndHideAreInstantAndLeaveTheObjectAlone) {
    UIView* view = PushNow("Views/Plain");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->animator);
    EXPECT_TRUE(view->IsActive());
    EXPECT_FALSE(view->IsInAnimation());

    // Called on the view directly, past the manager, so the stack and the layer take no part in
    // what follows.
    view->PlayHideAnimation();
    EXPECT_FALSE(view->IsActive());
    EXPECT_FALSE(view->IsInAnimation());
    EXPECT_TRUE(view->GetSceneObject().ActiveSelf()) << "hiding without an animator only clears IsActive";

    view->SetActive(false);
    EXPECT_FALSE(view->GetSceneObject().ActiveSelf());
    // Playing the show marks the view active but does not touch its object, so the two states can
    // differ until SetActive is called.
    view->PlayShowAnimation();
    EXPECT_TRUE(view->IsActive());
    EXPECT_FALSE(view->GetSceneObject().ActiveSelf()) << "only SetActive(true) brings the object back";
    view->SetActive(true);
    EXPECT_TRUE(view->GetSceneObject().ActiveSelf());
}

TEST_F(UIViewTest, AnimatedShowAndHideLastUntilTheClipsEndEvents) {
    UIView* view = PushNow("Views/Animated");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->animator);
    EXPECT_FALSE(view->IsInAnimation());
    // PushNow returned after the show had ended, so the scale is at the value the show clip
    // finishes on.
    EXPECT_EQ(view->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));

    view->PlayHideAnimation();
    EXPECT_FALSE(view->IsActive());
    EXPECT_TRUE(view->IsInAnimation());
    int frames = 0;
    while (view->IsInAnimation() && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(view->IsInAnimation());
    // 0.1 s times 60 is 6 frames; the upper bound of 8 leaves room for the frames in which the
    // clip starts and its end event arrives.
    EXPECT_GE(frames, 6) << "a 0.1 s clip at 60 frames per second";
    EXPECT_LE(frames, 8);
    // The last values of the hide clip stay in place: the view is scaled to nothing while its
    // object remains on.
    EXPECT_EQ(view->GetTransform().LocalScale(), (engine::Vec3{0, 0, 1}));
    EXPECT_TRUE(view->GetSceneObject().ActiveSelf());

    view->PlayShowAnimation();
    EXPECT_TRUE(view->IsActive());
    EXPECT_TRUE(view->IsInAnimation());
    Frames(10);
    EXPECT_FALSE(view->IsInAnimation());
}

TEST_F(UIViewTest, AControllerThatNeverEndsTheAnimationIsReportedAndTheViewChangesAtOnce) {
    auto pushed = Push("Views/NoEndEvent");
    // The callback has already run although no frame has passed, so the show was cut short inside
    // the request.
    EXPECT_TRUE(pushed->called) << "the manager would otherwise wait for ever";
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "OnEndPlayingAnimShow"));
    ASSERT_TRUE(pushed->view);
    pushed->view->PlayHideAnimation();
    EXPECT_FALSE(pushed->view->IsInAnimation());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "OnEndPlayingAnimHide"));
}

TEST_F(UIViewTest, AnimationEventsReachTheHooksOfDerivedViews) {
    UIView* view = PushNow("Views/Animated");
    TakeJournal();
    // Calls the hook by its name on a UIView reference, as an end event in a clip names it. The
    // journal entry proves that the override in RecordingView was reached.
    engine::TypeRegistry::Get().Invoke(*view, "OnEndPlayingAnimHide");
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Animated.OnEndPlayingAnimHide"}));
}

}  // namespace
}  // namespace game_test
