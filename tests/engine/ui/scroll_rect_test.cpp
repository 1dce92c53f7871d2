/*
 * Drives a ScrollRect by set positions, by a given velocity and by pointer drags, and reads the
 * result from the content's anchoredPosition. The content is 1800 high in a view of 600, so y runs
 * from 0 at the top to 1200 at the end, while the normalized position runs the other way, from 1
 * to 0. Pointer events are queued and motion advances as Frame() steps the engine.
 */
#include "engine/ui/scroll_rect.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "ui_test_fixture.h"

namespace engine::test {
namespace {

// A 400 x 600 vertical scroll view in the middle of the screen over 400 x 1800 of content whose
// top starts at the view's top.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        Transform& canvas = MakeCanvas("Canvas")->GetTransform();
        SceneObject* view = MakeElement("Scroll", canvas, {400, 600});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = MakeElement("Content", view->GetTransform(), {0, 1800}, {}, {0, 1})
                      ->GetComponent<RectTransform>();
        // MakeElement put both anchors at the top left. Moving the maximum to the top right
        // stretches the content over the view's width, so a sizeDelta.x of 0 means 400 wide.
        content->anchorMax = {1, 1};
        // With the pivot on the top edge, an anchoredPosition.y of 0 lines the content's top up
        // with the view's.
        content->pivot = {0.5f, 1};
        scroll->content = content;
        SceneObject* item = MakeElement("Item", content->GetTransform(), {300, 100}, {0, -100}, {0.5f, 1});
        item->AddComponent<Image>();
        button = item->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }

    // Runs whole frames at 60 per second and drops any fraction; 4 seconds are 240 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheContentRange) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f) << "the top of the content shows";
    struct Case {
        float normalized;
        float contentY;  // anchoredPosition.y
    };
    // The expected y is 1200 * (1 - normalized), so 0.25 gives 900.
    for (Case c : {Case{0.0f, 1200.0f}, Case{0.5f, 600.0f}, Case{0.25f, 900.0f}, Case{1.0f, 0.0f}}) {
        // Set anew for each case, as the check that the velocity is cleared would otherwise prove
        // nothing.
        scroll->velocity = {0, 50};
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(content->anchoredPosition.y, c.contentY, 1e-3f) << c.normalized;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalized, 1e-5f);
        EXPECT_EQ(scroll->velocity.y, 0.0f) << "setting a position stops the motion";
    }
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);

    // Content shorter than the view cannot scroll: it counts as at the start.
    content->sizeDelta = {0, 300};
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, ThrownPastTheEndItSpringsBack) {
    // Starts at the end of the range, y 1200, so the upward velocity carries the content straight
    // out of it.
    scroll->SetVerticalNormalizedPosition(0);
    scroll->velocity = {0, 1000};
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // The furthest point is recorded on the way, because the final position alone would not
        // show that the content ever left the range.
        furthest = std::max(furthest, content->anchoredPosition.y);
    }
    EXPECT_GT(furthest, 1210.0f) << "it left the end";
    EXPECT_NEAR(content->anchoredPosition.y, 1200.0f, 0.5f) << "and came back";
    // Exactly zero: the motion has to come to rest, not just become very slow.
    EXPECT_EQ(scroll->velocity, (Vec2{0, 0}));
}

TEST_F(ScrollRectTest, DragMovesTheContentAndTakesThePressFromAButton) {
    // The view's top is at 660 on the 1920 high screen and the item spans 50 to 150 below it, so
    // 760 is the item's middle.
    Tap({540, 760});
    EXPECT_EQ(clicks, 1) << "a tap on the item still clicks it";

    Down({540, 760});
    Frame();
    Move({540, 750});  // the drag begins here, at the threshold
    Frame();
    Move({540, 450});
    Frame();
    // The distance counts from 750, where the drag began, to 450; counted from the press at 760 it
    // would be 310.
    EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 1e-3f) << "the content follows the finger up";
    // Back to the point of the press, so that press and release are both over the item and only
    // the drag can rule out a click.
    Move({540, 760});
    Up({540, 760});
    Frame();
    EXPECT_EQ(clicks, 1) << "released over the item after a drag: no click";

    Down({540, 960});
    Frame();
    Move({540, 950});
    Frame();
    // A jump of 350 in one frame, with the release in the next, gives the content speed to coast
    // with.
    Move({540, 600});
    Frame();
    Up({540, 600});
    Frame();
    // Read after the frame that delivered the release, so further movement is due to coasting and
    // not to the finger.
    float released = content->anchoredPosition.y;
    Frame();
    EXPECT_GT(content->anchoredPosition.y, released) << "it coasts on after the finger lifts";
    // Long enough for the coasting, and any spring back, to end before the rest position is
    // checked.
    Run(4);
    EXPECT_EQ(scroll->velocity, (Vec2{0, 0}));
    EXPECT_GE(scroll->VerticalNormalizedPosition(), -1e-3f);
    EXPECT_LE(scroll->VerticalNormalizedPosition(), 1.0f + 1e-3f);
}

}  // namespace
}  // namespace engine::test
