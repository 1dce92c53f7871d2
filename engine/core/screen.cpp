/*
 * Keeps one shared size and density that SetSize replaces and the canvas conversions read on each
 * call, so a resize applies from the next conversion.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
    int width = Screen::REFERENCE_WIDTH;
    int height = Screen::REFERENCE_HEIGHT;
    float dpi = 160.0f;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}

void Screen::SetSize(int width, int height, float dpi) {
    // Zero or negative sizes become 1, since ScreenToCanvas and Aspect divide by them.
    State().width = std::max(width, 1);
    State().height = std::max(height, 1);
    State().dpi = dpi;
}

Vec2 Screen::CanvasToScreen(Vec2 canvas) {
    float sx = static_cast<float>(Width()) / REFERENCE_WIDTH;
    float sy = static_cast<float>(Height()) / REFERENCE_HEIGHT;
    // At 540 x 960, canvas (100, 200) becomes (50, 960 - 100) = (50, 860).
    return {canvas.x * sx, static_cast<float>(Height()) - canvas.y * sy};
}

Vec2 Screen::ScreenToCanvas(Vec2 screen) {
    float sx = static_cast<float>(REFERENCE_WIDTH) / static_cast<float>(Width());
    float sy = static_cast<float>(REFERENCE_HEIGHT) / static_cast<float>(Height());
    // Flips y before scaling because the height is in pixels: at 540 x 960, y 860 gives (960 -
    // 860) * 2 = 200.
    return {screen.x * sx, (static_cast<float>(Height()) - screen.y) * sy};
}

}  // namespace engine
