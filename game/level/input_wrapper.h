// Small queries over the touches and the main camera, for levels and items that read touches
// directly rather than through pointer events.
#pragma once

#include "engine/core/math.h"

// Screen positions are pixels with the origin at the bottom left. Index 0 is the first finger.
class InputWrapper {
public:
    // True when any touch is on the screen; the index is not looked at.
    static bool IsTouchOnScreen(int index);
    static int TouchCount();
    // The touch at `index` began in this frame.
    static bool GetTouchDown(int index);
    // The touch at `index` ended or was cancelled in this frame.
    static bool GetTouchUp(int index);
    // (x, y, 0); the caller passes an index below TouchCount().
    static engine::Vec3 GetTouchPosition(int index);
    // Whether the event system last saw that touch's finger over a canvas graphic.
    static bool IsPointerOverUIElement(int index);
    static engine::Vec3 GetWorldTouchPosition(int index);
    // The main camera's screen-to-world point at depth −z of the camera, which is world z = 0 for
    // a camera looking along +z; the position itself without a main camera.
    static engine::Vec3 ConvertToWorldPoint(engine::Vec3 position);

private:
    static bool HasTouch(int index);
};
