/*
 * Answers questions about touches by asking the engine anew on each call, keeping no state of its
 * own. The down, up and over-UI queries check the index first and answer false for one out of
 * range, while the position queries rely on the caller for that.
 */
#include "game/level/input_wrapper.h"

#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

bool InputWrapper::HasTouch(int index) {
    return index >= 0 && index < engine::Input::TouchCount();
}

bool InputWrapper::IsTouchOnScreen(int /*index*/) {
    return engine::Input::TouchCount() > 0;
}

int InputWrapper::TouchCount() {
    return engine::Input::TouchCount();
}

bool InputWrapper::GetTouchDown(int index) {
    return HasTouch(index) && engine::Input::GetTouch(index).phase == engine::TouchPhase::Began;
}

bool InputWrapper::GetTouchUp(int index) {
    if (!HasTouch(index)) return false;
    const engine::TouchPhase phase = engine::Input::GetTouch(index).phase;
    // A cancelled touch counts as released, so a caller that follows a touch from its start also
    // sees it end.
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

engine::Vec3 InputWrapper::GetTouchPosition(int index) {
    const engine::Vec2 position = engine::Input::GetTouch(index).position;
    return {position.x, position.y, 0};
}

bool InputWrapper::IsPointerOverUIElement(int index) {
    if (!HasTouch(index)) return false;
    // The lookup takes the touch's finger id, not its index.
    return engine::EventSystem::Get().IsPointerOverCanvas(engine::Input::GetTouch(index).fingerId);
}

engine::Vec3 InputWrapper::GetWorldTouchPosition(int index) {
    return ConvertToWorldPoint(GetTouchPosition(index));
}

engine::Vec3 InputWrapper::ConvertToWorldPoint(engine::Vec3 position) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return position;
    // A camera at z = -10 gives a depth of 10, which reaches the z = 0 plane when it looks along
    // +z.
    const float depth = -camera->GetTransform().Position().z;
    return camera->ScreenToWorldPoint({position.x, position.y, depth});
}
