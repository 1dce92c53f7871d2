// The size of the surface the game draws on, in pixels. Headless runs use the canvas reference
// size (1080 x 1920, portrait) so that screen pixels and canvas units agree.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Screen {
public:
    static constexpr int REFERENCE_WIDTH = 1080;
    static constexpr int REFERENCE_HEIGHT = 1920;

    static int Width();
    static int Height();
    static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
    static float Dpi();
    // Set by the window backend when the drawable size changes.
    static void SetSize(int width, int height, float dpi = 160.0f);

    // Canvas units (reference size, origin top-left) to screen pixels (origin bottom-left) and back.
    static Vec2 CanvasToScreen(Vec2 canvas);
    static Vec2 ScreenToCanvas(Vec2 screen);
};

}  // namespace engine
