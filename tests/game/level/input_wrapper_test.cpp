/*
 * Runs InputWrapper's static touch queries and its screen-to-world conversion against the live
 * engine. Touches enter as canvas positions through the engine's input queue and are looked at
 * after the next frame, so each check follows a Touch call or an explicit Frames. Two tests need a
 * scene: one builds a canvas with a button, the other a tagged camera.
 */
#include "game/level/input_wrapper.h"

#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {
namespace {

class InputWrapperTest : public GameTest {
protected:
    // Always uses pointer 0. The frame runs after queuing, so the queries that follow see the
    // frame in which the event arrived.
    void Touch(engine::PointerEventType type, engine::Vec2 canvasPosition) {
        engine::Input::QueuePointer({type, 0, canvasPosition});
        Frames(1);
    }
};

TEST_F(InputWrapperTest, WithoutATouchEveryQueryIsFalse) {
    Frames(1);
    EXPECT_EQ(InputWrapper::TouchCount(), 0);
    // With no touches even index 0 is out of range, and the queries must answer false instead of
    // reading past the list.
    for (int index : {0, 1}) {
        EXPECT_FALSE(InputWrapper::IsTouchOnScreen(index));
        EXPECT_FALSE(InputWrapper::GetTouchDown(index));
        EXPECT_FALSE(InputWrapper::GetTouchUp(index));
        EXPECT_FALSE(InputWrapper::IsPointerOverUIElement(index));
    }
}

TEST_F(InputWrapperTest, OneTouchIsSeenOnlyAtIndexZeroExceptForIsTouchOnScreen) {
    Touch(engine::PointerEventType::Down, {540, 960});
    EXPECT_EQ(InputWrapper::TouchCount(), 1);
    EXPECT_TRUE(InputWrapper::IsTouchOnScreen(1)) << "the index is not looked at";
    EXPECT_TRUE(InputWrapper::GetTouchDown(0));
    EXPECT_FALSE(InputWrapper::GetTouchDown(1));
    EXPECT_FALSE(InputWrapper::GetTouchUp(1));
    EXPECT_FALSE(InputWrapper::IsPointerOverUIElement(1));
    // The touch was queued in canvas units but is reported in screen units, so the expected value
    // goes through the same conversion.
    const engine::Vec2 screen = engine::Screen::CanvasToScreen({540, 960});
    EXPECT_EQ(InputWrapper::GetTouchPosition(0), (engine::Vec3{screen.x, screen.y, 0}));

    Frames(1);
    EXPECT_FALSE(InputWrapper::GetTouchDown(0)) << "only in the frame it began";
    Touch(engine::PointerEventType::Up, {540, 960});
    EXPECT_TRUE(InputWrapper::GetTouchUp(0));
    Frames(1);
    EXPECT_EQ(InputWrapper::TouchCount(), 0);
}

TEST_F(InputWrapperTest, PointerOverUIElementAsTheEventSystemSawIt) {
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {1080, 1920};
    auto* button = engine::SceneObject::Create("Button", &canvas->GetTransform());
    // No position is set, so the test relies on the default placing the button around the canvas
    // middle: (540, 960) hits it and (100, 100) misses it.
    button->AddComponent<engine::RectTransform>()->sizeDelta = {200, 200};
    button->AddComponent<engine::Image>();
    Touch(engine::PointerEventType::Down, {540, 960});
    EXPECT_TRUE(InputWrapper::IsPointerOverUIElement(0));
    Touch(engine::PointerEventType::Up, {540, 960});
    // Lets the ended touch go before the same pointer goes down elsewhere.
    Frames(1);
    Touch(engine::PointerEventType::Down, {100, 100});
    EXPECT_FALSE(InputWrapper::IsPointerOverUIElement(0));
}

TEST_F(InputWrapperTest, WorldPointsLieOnTheDepthOfWorldZeroForACameraLookingAlongZ) {
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // World zero lies 10 units ahead of this camera. If the input's z of 0 were taken as the
    // distance from the camera, the result would be z = -10.
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    const engine::Vec2 centre = engine::Screen::CanvasToScreen({540, 960});
    const engine::Vec3 world = InputWrapper::ConvertToWorldPoint({centre.x, centre.y, 0});
    EXPECT_NEAR(world.x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.y, 0.0f, 1e-3f);
    EXPECT_NEAR(world.z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game_test
