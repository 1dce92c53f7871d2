// What the event system hands to pointer handlers: where the pointer is, what it pressed and
// dragged, and the points of the canvas or scene it hit when pressed and now.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace engine {

// Base of every event handed to handlers and to methods bound by name.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler that consumed the event says so; the event system does not look at it.
    void Use() { used = true; }
    bool Used() const { return used; }
    void Reset() { used = false; }

private:
    bool used = false;
};

// What lies under a pointer: a canvas graphic (fromCanvas) or a scene collider hit by the ray
// cast from the main camera. Invalid when nothing is there.
struct RaycastResult {
    Ref<SceneObject> object;
    Vec3 worldPosition;
    Vec3 worldNormal;
    float distance = 0;
    Vec2 screenPosition;  // pixels, origin bottom-left
    bool fromCanvas = false;

    bool IsValid() const { return static_cast<bool>(object); }
};

class PointerEventData : public BaseEventData {
public:
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // since the last event of this pointer
    Vec2 pressPosition;  // where it went down

    RaycastResult pointerCurrentRaycast;  // under the pointer now
    RaycastResult pointerPressRaycast;    // under the pointer when it went down

    Ref<SceneObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<SceneObject> rawPointerPress;  // the object under the pointer at the press
    Ref<SceneObject> pointerDrag;      // the object that takes the drag
    bool eligibleForClick = false;
    bool dragging = false;
    // Dragging starts only once the pointer has moved this far (event system setting).
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled seconds of the last click

    // The scene object under the pointer now, if any.
    SceneObject* Hovered() const { return pointerCurrentRaycast.object.Get(); }
};

}  // namespace engine
