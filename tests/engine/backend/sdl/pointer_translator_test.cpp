// Mouse and finger events of SDL becoming the engine's pointer events in canvas units.
#include <gtest/gtest.h>

#include "engine/backend/sdl/pointer_translator.h"
#include "engine/core/screen.h"

namespace engine {
namespace {

// `which` tells a real mouse (0 here) from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it
// makes from touches. Positions are window points, not pixels or canvas units.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, as SDL reports
// touches.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Each test starts with a fresh translator and a window half as wide and high as the canvas, so
// window points double: (270, 480) becomes (540, 960).
class PointerTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 540 x 960 window on a screen of twice the pixel density.
        Screen::SetSize(1080, 1920);
        pointers.SetWindowSize({540, 960});
    }
    // The screen size is static and outlives the test, so it is put back for the tests that
    // follow.
    void TearDown() override { Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT); }

    // For events that must give exactly one result. It uses EXPECT because gtest's ASSERT macros
    // only work in functions returning void, and the default value avoids calling front() on an
    // empty list.
    PointerInput One(const SDL_Event& e) {
        auto events = pointers.Translate(e);
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? PointerInput{} : events.front();
    }

    PointerTranslator pointers;
};

TEST_F(PointerTranslatorTest, WindowPointsMapOntoTheCanvasWhateverThePixelDensity) {
    struct Case {
        int screenWidth, screenHeight;
        Vec2 window, point, canvas;
    };
    // The canvas is 1080 x 1920 in each case, and each axis scales by itself: in the last one x is
    // 400 / 800 * 1080 = 540 and y is 150 / 600 * 1920 = 480.
    const Case cases[] = {
        {1080, 1920, {540, 960}, {0, 0}, {0, 0}},
        {1080, 1920, {540, 960}, {270, 480}, {540, 960}},
        {1080, 1920, {540, 960}, {540, 960}, {1080, 1920}},
        {540, 960, {540, 960}, {135, 720}, {270, 1440}},
        // A resized, wider window stretches as the canvas does.
        {800, 600, {800, 600}, {400, 150}, {540, 480}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.screenWidth, c.screenHeight);
        pointers.SetWindowSize(c.window);
        Vec2 canvas = pointers.WindowToCanvas(c.point);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3f) << c.point.x << "," << c.point.y;
    }
}

// Hovering gives no events, before the press or after it. The release carries its own position: x
// 300 becomes 600, although the last move was at 270.
TEST_F(PointerTranslatorTest, TheLeftButtonIsPointerZeroAndMovesOnlyWhilePressed) {
    EXPECT_TRUE(pointers.Translate(MouseMotion(10, 10)).empty());
    PointerInput down = One(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
    EXPECT_EQ(down.type, PointerEventType::Down);
    EXPECT_EQ(down.pointerId, 0);
    EXPECT_FLOAT_EQ(down.position.x, 540);
    EXPECT_FLOAT_EQ(down.position.y, 960);
    PointerInput move = One(MouseMotion(270, 240));
    EXPECT_EQ(move.type, PointerEventType::Move);
    EXPECT_FLOAT_EQ(move.position.y, 480);
    PointerInput up = One(MouseButton(SDL_MOUSEBUTTONUP, 300, 240));
    EXPECT_EQ(up.type, PointerEventType::Up);
    EXPECT_FLOAT_EQ(up.position.x, 600);
    EXPECT_TRUE(pointers.Translate(MouseMotion(10, 10)).empty());
    EXPECT_EQ(pointers.PressedCount(), 0);
}

// SDL can report one touch both as a finger and as a mouse event; taking both would count the
// press twice. A right button or a key must not leave a press behind either.
TEST_F(PointerTranslatorTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    EXPECT_TRUE(pointers.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)).empty());
    EXPECT_TRUE(pointers.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID))
                    .empty());
    EXPECT_TRUE(pointers.Translate(MouseMotion(5, 5, SDL_TOUCH_MOUSEID)).empty());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_TRUE(pointers.Translate(key).empty());
    EXPECT_EQ(pointers.PressedCount(), 0);
}

// SDL's finger ids are arbitrary, the engine's are small and reused: 77 gets 0 and 12 gets 1. A
// finger keeps its id while it moves and until it lifts. Positions scale straight to the canvas:
// 0.25 * 1080 = 270 and 0.5 * 1920 = 960.
TEST_F(PointerTranslatorTest, FingersTakeTheLowestFreeIdAndNormalisedPositions) {
    PointerInput first = One(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    EXPECT_EQ(first.pointerId, 0);
    EXPECT_FLOAT_EQ(first.position.x, 270);
    EXPECT_FLOAT_EQ(first.position.y, 960);
    EXPECT_EQ(One(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f)).pointerId, 1);
    EXPECT_EQ(One(Finger(SDL_FINGERMOTION, 12, 0.5f, 0.75f)).pointerId, 1);
    EXPECT_EQ(One(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f)).pointerId, 0);
    // The freed id goes to the next press, the mouse's included.
    EXPECT_EQ(One(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)).pointerId, 0);
    // The mouse holds 0 and finger 12 still holds 1, so 2 is the lowest free id.
    EXPECT_EQ(One(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f)).pointerId, 2);
    // A move of a finger that never went down belongs to no press and gives nothing.
    EXPECT_TRUE(pointers.Translate(Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)).empty());
}

// The release can get lost, for example outside the window. The Up comes before the new Down, so
// the game never sees pointer 0 pressed twice. It lies at window point 10, canvas 20; the new
// press would be at 40.
TEST_F(PointerTranslatorTest, ASecondDownWithoutUpEndsTheFirstPress) {
    One(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    auto events = pointers.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 20, 20));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PointerEventType::Up);
    EXPECT_FLOAT_EQ(events[0].position.x, 20);  // where the lost press was last seen
    EXPECT_EQ(events[1].type, PointerEventType::Down);
    EXPECT_EQ(events[1].pointerId, 0);
}

// Presses end at their last known position: the mouse went down at (10, 10) but moved to (100,
// 50), which is (200, 100) on the canvas. The ups come in order of pointer id.
TEST_F(PointerTranslatorTest, ReleaseAllEndsEveryPressWhereItWas) {
    One(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    One(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    One(MouseMotion(100, 50));
    auto ups = pointers.ReleaseAll();
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].type, PointerEventType::Up);
    EXPECT_FLOAT_EQ(ups[0].position.x, 200);
    EXPECT_FLOAT_EQ(ups[0].position.y, 100);
    EXPECT_EQ(ups[1].pointerId, 1);
    // The real release arrives after the press was already ended and must not give a second Up.
    EXPECT_TRUE(pointers.Translate(MouseButton(SDL_MOUSEBUTTONUP, 10, 10)).empty());
}

}  // namespace
}  // namespace engine
