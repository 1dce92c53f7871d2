#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/screen.h"

namespace engine {

namespace {
InputSystem& System() {
    return Engine::Get().GetSystem<InputSystem>();
}
}  // namespace

void InputSystem::OnInput() {
    // Touches that ended last frame leave; the rest stand still unless an event moves them.
    std::erase_if(touches, [](const TrackedTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
        t.seenThisFrame = false;
    }
    // Swapped, not moved, so both lists keep their storage from frame to frame.
    frameEvents.swap(queued);
    queued.clear();
    frameClicks.swap(queuedClicks);
    queuedClicks.clear();
    for (const auto& e : frameEvents) Apply(e);
}

namespace {
constexpr size_t MAX_TOUCHES = 20;
}  // namespace

void InputSystem::Apply(const PointerInput& event) {
    Vec2 screen = Screen::CanvasToScreen(event.position);
    mousePosition = screen;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const TrackedTouch& t) { return t.touch.fingerId == event.pointerId; });
    if (event.type == PointerEventType::Down) {
        if (it != touches.end()) touches.erase(it);  // a lost up: start afresh
        // Fingers whose up never came are not kept for ever: the one held longest goes first.
        if (touches.size() >= MAX_TOUCHES) touches.erase(touches.begin());
        touches.push_back({Touch{event.pointerId, TouchPhase::Began, screen, {}}, true});
        return;
    }
    if (it == touches.end()) return;  // move or up without a down
    Touch& touch = it->touch;
    touch.deltaPosition = touch.deltaPosition + (screen - touch.position);
    touch.position = screen;
    if (event.type == PointerEventType::Up) {
        touch.phase = TouchPhase::Ended;
    } else if (touch.phase != TouchPhase::Began) {
        touch.phase = TouchPhase::Moved;
    }
    it->seenThisFrame = true;
}

InputSystem::InputSystem() {
    // Room for a busy frame's events and fingers, so input allocates nothing while a level plays.
    constexpr size_t RESERVED = 16;
    queued.reserve(RESERVED);
    frameEvents.reserve(RESERVED);
    touches.reserve(RESERVED);
}

void Input::QueuePointer(PointerInput event) {
    System().queued.push_back(event);
}
void Input::QueueClick(std::string objectPath) {
    System().queuedClicks.push_back(std::move(objectPath));
}
const std::vector<PointerInput>& Input::FramePointerEvents() {
    return System().frameEvents;
}
const std::vector<std::string>& Input::FrameClicks() {
    return System().frameClicks;
}

int Input::TouchCount() {
    return static_cast<int>(System().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& touches = System().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[index].touch;
}

bool Input::GetMouseButton(int button) {
    if (button != 0) return false;
    for (const auto& t : System().touches)
        if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) return true;
    return false;
}

bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return false;
    for (const auto& t : System().touches)
        if (t.touch.phase == TouchPhase::Began) return true;
    return false;
}

bool Input::GetMouseButtonUp(int button) {
    if (button != 0) return false;
    for (const auto& t : System().touches)
        if (t.touch.phase == TouchPhase::Ended) return true;
    return false;
}

Vec2 Input::MousePosition() {
    return System().mousePosition;
}

}  // namespace engine
