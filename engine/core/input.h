// Player input of the current frame: pointer events (mouse, touch or replay) and clicks by
// object path from replays, plus the touch state derived from them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace engine {

enum class PointerEventType { Down, Move, Up };

struct PointerInput {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;
    Vec2 position;  // canvas units, 1080 x 1920, origin top-left
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // screen pixels since the last frame
};

class Input {
public:
    // Queued by the app (window events or replay); delivered in the next input phase.
    static void QueuePointer(PointerInput event);
    static void QueueClick(std::string objectPath);

    static const std::vector<PointerInput>& FramePointerEvents();
    static const std::vector<std::string>& FrameClicks();

    static int TouchCount();
    // `index` below TouchCount(); otherwise a default touch.
    static Touch GetTouch(int index);
    // The first pointer stands in for the left mouse button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();  // screen pixels, origin bottom-left
};

// Per-engine input state; runs first in the input phase so other systems see this frame's events.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    int Order() const override { return -1000; }
    void OnInput() override;

private:
    friend class Input;
    struct TrackedTouch {
        Touch touch;
        bool seenThisFrame = false;
    };
    void Apply(const PointerInput& event);

    std::vector<PointerInput> queued;
    std::vector<std::string> queuedClicks;
    std::vector<PointerInput> frameEvents;
    std::vector<std::string> frameClicks;
    std::vector<TrackedTouch> touches;
    Vec2 mousePosition;
};

}  // namespace engine
