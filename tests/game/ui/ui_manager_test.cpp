// The view manager's stacks: hook order, queued requests, the full-screen walks, failures.
#include <algorithm>

#include "tests/game/ui/ui_test_support.h"

namespace game_test {
namespace {

using Strings = std::vector<std::string>;

bool Has(const Strings& journal, const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
}

// Index of an entry in the journal; -1 when absent.
int IndexOf(const Strings& journal, const std::string& entry) {
    // The -1 for an absent entry sorts below real indexes, so an EXPECT_LT between two entries
    // fails when the one expected later is missing.
    auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? -1 : static_cast<int>(it - journal.begin());
}

class UIManagerTest : public ViewTest {};

TEST_F(UIManagerTest, PushCallsTheHooksInOrderAndStacksTheViewOnceShown) {
    // Without an animator the push is over within the request: no frame passes.
    auto plain = Push("Views/Plain");
    ASSERT_TRUE(plain->called);
    // TakeJournal also empties the journal, so the next comparison sees only the hooks of the next
    // request.
    EXPECT_EQ(TakeJournal(),
              (Strings{"Plain.OnLoaded", "Plain.PlayShowAnimation", "Plain.OnShown", "Plain.OnActivated"}));
    EXPECT_TRUE(manager->IsReady());

    auto animated = Push("Views/Animated");
    // The new view gets its whole opening sequence before the old top hears that it is no longer
    // active.
    EXPECT_EQ(TakeJournal(), (Strings{"Animated.OnLoaded", "Animated.PlayShowAnimation", "Animated.OnShown",
                                      "Animated.OnActivated", "Plain.OnDeactivated"}));
    EXPECT_TRUE(manager->IsInTransition());
    EXPECT_EQ(Count(), 1u) << "a view joins its stack only when its show animation is over";
    EXPECT_EQ(manager->GetTopMenuName(UILayer::FOREGROUND), "Plain");

    for (int i = 0; i < 60 && !animated->called; ++i) Frames(1);
    ASSERT_TRUE(animated->called);
    // OnShown and OnActivated were journaled when the animation began, so its end adds just this
    // one hook.
    EXPECT_EQ(TakeJournal(), (Strings{"Animated.OnEndPlayingAnimShow"}));
    EXPECT_EQ(animated->view->GetLayer(), UILayer::FOREGROUND);
    EXPECT_EQ(Count(), 2u);
    EXPECT_EQ(manager->GetTopMenuName(UILayer::FOREGROUND), "Animated");
    EXPECT_FALSE(manager->IsInTransition());
    // A view that is not full-screen leaves the one below it shown.
    EXPECT_TRUE(plain->view->IsActive());
    EXPECT_TRUE(plain->view->GetSceneObject().ActiveSelf());
    // Index 1 is the Foreground parent the fixture created; a pushed view becomes a child of its
    // layer's transform.
    EXPECT_EQ(&animated->view->GetTransform().Parent()->GetSceneObject(),
              &manager->LayerTransforms[1]->GetSceneObject());
}

TEST_F(UIManagerTest, QueuedPushesStartOnePerFrameAfterTheRunningOneAndGetTheirOwnViews) {
    // Three requests in one frame: the first starts at once, while the other two have to queue
    // because it is animated.
    auto first = Push("Views/Animated");
    auto second = Push("Views/Animated2");
    auto third = Push("Views/Plain");
    EXPECT_FALSE(manager->IsReady());
    EXPECT_FALSE(Has(Journal(), "Animated2.OnLoaded"));

    // Zero stands for not seen yet, so the frame is stored the first time the entry turns up and
    // not overwritten later.
    uint64_t secondStarted = 0;
    for (int i = 0; i < 60 && !third->called; ++i) {
        Frames(1);
        if (!secondStarted && Has(Journal(), "Animated2.OnLoaded"))
            secondStarted = engine::Time::FrameCount();
    }
    ASSERT_TRUE(first->called);
    ASSERT_TRUE(second->called);
    ASSERT_TRUE(third->called);
    // The end of one push and the start of the next lie a frame apart: if the first callback ran
    // in frame 10, Animated2 is loaded in frame 11.
    EXPECT_EQ(secondStarted, first->frame + 1);
    // Plain has no animator, so its push ends in the frame it starts. With the second callback in
    // frame 20, the third comes in frame 21.
    EXPECT_EQ(third->frame, second->frame + 1) << "one queued command per frame";
    EXPECT_EQ(first->view->Name(), "Animated");
    EXPECT_EQ(second->view->Name(), "Animated2");
    EXPECT_EQ(third->view->Name(), "Plain");
    EXPECT_EQ(Count(), 3u);
}

TEST_F(UIManagerTest, PopQueuedBehindARunningPushPopsTheNewView) {
    PushNow("Views/Plain");
    TakeJournal();
    auto pushed = Push("Views/Animated");
    bool popped = false;
    // At this moment Plain is still the top of the stack. The pop picks its view when its turn
    // comes, by which time Animated has joined.
    manager->PopView(UILayer::FOREGROUND, [&] { popped = true; });
    for (int i = 0; i < 120 && !manager->IsReady(); ++i) Frames(1);

    EXPECT_TRUE(pushed->called);
    EXPECT_TRUE(popped);
    // Destruction takes effect a frame after the pop is over; only then does the Ref read as
    // empty.
    Frames(1);
    EXPECT_FALSE(pushed->view) << "the popped view is destroyed";
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(At(0)->Name(), "Plain");
    Strings journal = TakeJournal();
    // The view below is activated before the popped one is deactivated, and the unload comes after
    // the hide animation has ended.
    EXPECT_LT(IndexOf(journal, "Animated.OnEndPlayingAnimShow"), IndexOf(journal, "Plain.OnActivated"));
    EXPECT_LT(IndexOf(journal, "Plain.OnActivated"), IndexOf(journal, "Animated.OnDeactivated"));
    EXPECT_LT(IndexOf(journal, "Animated.PlayHideAnimation"),
              IndexOf(journal, "Animated.OnEndPlayingAnimHide"));
    EXPECT_LT(IndexOf(journal, "Animated.OnEndPlayingAnimHide"), IndexOf(journal, "Animated.OnUnloaded"));
}

TEST_F(UIManagerTest, PopWaitsForTheEndOfTheFrameAndTheHideAnimation) {
    PushNow("Views/Plain");
    engine::Ref<UIView> view = PushNow("Views/Animated");
    TakeJournal();
    bool popped = false;
    manager->PopView(UILayer::FOREGROUND, [&] { popped = true; });
    EXPECT_TRUE(manager->IsInTransition());
    EXPECT_EQ(Count(), 2u) << "the view leaves its stack at the end of the frame";
    // This one frame reaches the end-of-frame step: the view leaves the stack, the one below is
    // activated and the hide animation starts.
    Frames(1);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(TakeJournal(),
              (Strings{"Plain.OnActivated", "Animated.OnDeactivated", "Animated.PlayHideAnimation"}));
    EXPECT_FALSE(popped);
    // The callback is held back until the hide animation is over, several frames after the stack
    // has already shrunk.
    for (int i = 0; i < 60 && !popped; ++i) Frames(1);
    EXPECT_TRUE(popped);
    EXPECT_EQ(TakeJournal(), (Strings{"Animated.OnEndPlayingAnimHide", "Animated.OnUnloaded"}));
    Frames(1);
    EXPECT_FALSE(view);
}

TEST_F(UIManagerTest, PopThatFindsCommandsWaitingNeitherActivatesNorReshowsTheViewsBelow) {
    UIView* full = PushNow("Views/Full");
    PushNow("Views/AnimatedFull");
    ASSERT_FALSE(full->GetSceneObject().ActiveSelf()) << "hidden by the full-screen view above";
    TakeJournal();

    // The pop does its work at the end of the frame, so the push requested on the next line is
    // already waiting by then. That makes the pop leave the views below alone, as a new view is
    // about to come on top.
    manager->PopView(UILayer::FOREGROUND);
    auto plain = Push("Views/Plain");
    for (int i = 0; i < 120 && !plain->called; ++i) Frames(1);
    ASSERT_TRUE(plain->called);
    EXPECT_FALSE(Has(TakeJournal(), "Full.OnActivated"));
    EXPECT_FALSE(full->IsActive());
    EXPECT_FALSE(full->GetSceneObject().ActiveSelf());
    // AnimatedFull is gone and Plain sits on Full, which is still switched off. The second half of
    // the test starts from this state.
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(At(1)->Name(), "Plain");

    // The same pop with nothing waiting: the new top is activated and the hidden views come back,
    // an inactive full-screen one ending the walk down (and being shown itself).
    PushNow("Views/AnimatedFull");
    // The new full-screen view has switched Plain off, which gives the pop below something to
    // bring back.
    EXPECT_FALSE(plain->view->GetSceneObject().ActiveSelf());
    TakeJournal();
    PopNow();
    Strings journal = TakeJournal();
    EXPECT_TRUE(Has(journal, "Plain.OnActivated"));
    // The hook goes to the new top alone. Full is made active and visible again without being told
    // through OnActivated.
    EXPECT_FALSE(Has(journal, "Full.OnActivated"));
    EXPECT_TRUE(plain->view->GetSceneObject().ActiveSelf());
    // The walk goes down from Plain, which is not full-screen, to Full, which is, and ends there
    // after showing it.
    EXPECT_TRUE(full->IsActive());
    EXPECT_TRUE(full->GetSceneObject().ActiveSelf());
}

TEST_F(UIManagerTest, FullScreenWalksStopAtTheFirstFullScreenView) {
    UIView* bottom = PushNow("Views/Plain");
    UIView* a = PushNow("Views/SlowHideFull");  // full-screen, hidden by a 0.3 s animation
    UIView* b = PushNow("Views/Plain2");        // not full-screen, switched off
    // Pushing SlowHideFull had hidden this view. Switched on by hand, it would visibly change if
    // the next push walked past SlowHideFull.
    bottom->SetActive(true);                    // so that a visit below A would show
    TakeJournal();

    auto pushed = Push("Views/AnimatedFull");  // full-screen, shows in 0.1 s
    // Views above the first full-screen one are switched off within the request, with no animation
    // to wait for here.
    EXPECT_FALSE(b->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(b->IsActive());
    EXPECT_TRUE(Has(Journal(), "SlowHideFull.PlayHideAnimation"));
    EXPECT_TRUE(a->GetSceneObject().ActiveSelf()) << "an animated hide leaves the object on";
    for (int i = 0; i < 120 && !pushed->called; ++i) {
        Frames(1);
        // At 60 frames per second the push's own show takes about 6 frames and this hide about 18,
        // so a callback before the hide has ended would mean that the push did not wait.
        if (!Has(Journal(), "SlowHideFull.OnEndPlayingAnimHide")) {
            EXPECT_FALSE(pushed->called) << "the push waits for the hide";
        }
    }
    ASSERT_TRUE(pushed->called);
    Strings journal = TakeJournal();
    // Confirms that the new view's show finished first, so the rest of the waiting was for the
    // hide alone.
    EXPECT_LT(IndexOf(journal, "AnimatedFull.OnEndPlayingAnimShow"),
              IndexOf(journal, "SlowHideFull.OnEndPlayingAnimHide"));
    EXPECT_FALSE(a->IsActive());
    EXPECT_TRUE(bottom->IsActive()) << "views below the full-screen A are not visited";
    EXPECT_TRUE(bottom->GetSceneObject().ActiveSelf());

    // The reverse set-up: now that it is off, a walk that went past SlowHideFull would turn it on.
    bottom->SetActive(false);
    PopNow();
    journal = TakeJournal();
    EXPECT_TRUE(b->IsActive());
    EXPECT_TRUE(b->GetSceneObject().ActiveSelf());
    EXPECT_LT(IndexOf(journal, "SlowHideFull.PlayShowAnimation"),
              IndexOf(journal, "SlowHideFull.OnEndPlayingAnimShow"));
    // OnUnloaded closes the pop, so it must follow the end of the show animation that the pop
    // started on the view coming back.
    EXPECT_LT(IndexOf(journal, "SlowHideFull.OnEndPlayingAnimShow"),
              IndexOf(journal, "AnimatedFull.OnUnloaded"))
        << "the pop waits for the show";
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(bottom->IsActive()) << "the walk back up stops at A too";
    // Plain, SlowHideFull and Plain2 are left; the pop took AnimatedFull alone.
    EXPECT_EQ(Count(), 3u);
}

TEST_F(UIManagerTest, PopViewOfAViewBelowTheTopPopsTheTop) {
    UIView* lower = PushNow("Views/Plain");
    PushNow("Views/Plain2");
    // The view passed in tells the manager which layer to pop, not which view, so Plain2 goes and
    // the lower one stays.
    manager->PopView(lower);
    Frames(1);
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(At(0), lower);

    // A close is a pop of the view's layer: twice closes two views.
    PushNow("Views/Plain2");
    UIView* top = At(1);
    // Both calls come before a frame has run, so the view still exists for the second. The first
    // pop takes Plain2, and the second finds Plain on top and takes that.
    top->OnClose();
    top->OnClose();
    for (int i = 0; i < 10; ++i) Frames(1);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(UIManagerTest, EmptyLayersAndTopViewQueries) {
    bool popped = false;
    manager->PopView(UILayer::OVERLAY, [&] { popped = true; });
    EXPECT_TRUE(manager->IsReady()) << "no transition starts";
    // A few frames are run to show that the callback is dropped for an empty layer and not just
    // late.
    Frames(3);
    EXPECT_FALSE(popped);
    EXPECT_TRUE(manager->IsLayerEmpty(UILayer::OVERLAY));
    EXPECT_EQ(manager->GetTopMenuName(UILayer::OVERLAY), "");

    bool asked = false;
    // A non-null marker that is not dereferenced: it lets the check below tell a callback that was
    // given null from one that left the variable alone.
    UIView* top = reinterpret_cast<UIView*>(1);
    manager->GetTopView(UILayer::OVERLAY, [&](UIView* v) {
        asked = true;
        top = v;
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(top, nullptr);

    // Behind a running push the query waits its turn and sees the pushed view.
    auto pushed = Push("Views/Animated", UILayer::OVERLAY);
    asked = false;
    manager->GetTopView(UILayer::OVERLAY, [&](UIView* v) {
        asked = true;
        top = v;
    });
    // Asked for while the push is still running, when a request with a callback would have to
    // queue.
    manager->GetTopView(UILayer::OVERLAY, nullptr);
    EXPECT_FALSE(asked);
    for (int i = 0; i < 60 && !asked; ++i) Frames(1);
    ASSERT_TRUE(asked);
    EXPECT_EQ(top, pushed->view.Get());
    // One command runs per frame, so a queued second query would still be waiting here and the
    // manager would not be ready.
    EXPECT_TRUE(manager->IsReady()) << "a query without a callback was never queued";
    EXPECT_FALSE(manager->IsLayerEmpty(UILayer::OVERLAY));
    EXPECT_TRUE(manager->IsLayerEmpty(UILayer::FOREGROUND));
}

// The stack is Plain, Other, Plain2 from index 0 up. The search starts at the bottom and accepts
// derived classes, so asking for UIView gives index 0 as well.
TEST_F(UIManagerTest, GetActiveViewReturnsTheLowestViewOfTheType) {
    PushNow("Views/Plain");
    PushNow("Views/Other");
    PushNow("Views/Plain2");
    EXPECT_EQ(manager->GetActiveView<RecordingView>(UILayer::FOREGROUND), At(0));
    EXPECT_EQ(manager->GetActiveView<OtherView>(UILayer::FOREGROUND), At(1));
    EXPECT_EQ(manager->GetActiveView<UIView>(UILayer::FOREGROUND), At(0));
    EXPECT_EQ(manager->GetActiveView<RecordingView>(UILayer::BACKGROUND), nullptr);
}

TEST_F(UIManagerTest, UnusableTemplatesAreReportedAndChangeNothing) {
    struct Case {
        const char* path;
        const char* message;
    };
    // The ways a template can fail here: nothing at the path, an object without a view, and one
    // whose error names a type. The text in the last row is matched against the log as it is
    // spelt, so it must not be corrected.
    const Case cases[] = {
        {"Views/Nope", "no view template at 'Views/Nope'"},
        {"Views/NoView", "'Views/NoView' has no UIView"},
        {"Views/Broken", "RecordingVeiw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto pushed = Push(c.path);
        EXPECT_TRUE(Logged(engine::LogLevel::Error, c.message)) << c.message;
        // The failed push leaves no transition behind; otherwise the requests after it would wait
        // for something that cannot finish.
        EXPECT_TRUE(manager->IsReady());
        Frames(1);
        EXPECT_FALSE(pushed->called);
        EXPECT_EQ(Count(), 0u);
        // No half-built object may stay under the Foreground parent either, even though the stack
        // itself is empty.
        EXPECT_EQ(manager->LayerTransforms[1]->GetTransform().ChildCount(), 0u);
    }

    // Queued behind a push, a bad one is skipped and the next request still runs.
    Push("Views/Animated");
    Push("Views/Nope");
    auto last = Push("Views/Plain");
    for (int i = 0; i < 60 && !last->called; ++i) Frames(1);
    ASSERT_TRUE(last->called);
    // Two of the three requests left a view: Animated at index 0 and Plain at index 1.
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(At(0)->Name(), "Animated");
}

TEST_F(UIManagerTest, RequestsForNoLayerAreRefused) {
    // COUNT is one past the last layer and 7 lies further out; both are refused with an error
    // before a transition starts.
    auto pushed = Push("Views/Plain", UILayer::COUNT);
    manager->PopView(static_cast<UILayer>(7));
    EXPECT_FALSE(pushed->called);
    EXPECT_TRUE(manager->IsReady());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "is not a view layer"));
    // Queries for such a layer answer as for an empty one, without adding a view or failing.
    EXPECT_TRUE(manager->IsLayerEmpty(UILayer::COUNT));
    EXPECT_EQ(manager->GetActiveView<UIView>(UILayer::COUNT), nullptr);
}

TEST_F(UIManagerTest, PushesAndPopsAreTraced) {
    TakeTrace();
    PushNow("Views/Plain", UILayer::OVERLAY);
    PopNow(UILayer::OVERLAY);
    Strings seen;
    for (const auto& e : TakeTrace()) {
        // The trace carries other events too, so just the two kinds under test are kept.
        if (e["ev"] != "view_push" && e["ev"] != "view_pop") continue;
        // Kept as compact JSON text without spaces after the colons, which is the form the
        // fragments below are written in.
        seen.push_back(e.dump());
        EXPECT_EQ(e["layer"], "OVERLAY");
        EXPECT_EQ(e["view"], "Plain");
    }
    // Checked with ASSERT because the lines below index both entries; the push has to come before
    // the pop.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("\"ev\":\"view_push\""), std::string::npos);
    EXPECT_NE(seen[0].find("\"path\":\"Views/Plain\""), std::string::npos);
    EXPECT_NE(seen[1].find("\"ev\":\"view_pop\""), std::string::npos);
}

}  // namespace
}  // namespace game_test
