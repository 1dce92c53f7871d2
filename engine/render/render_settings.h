// Scene-wide lighting and sky values a frame is drawn with.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct RenderSettings {
    Color ambientColor{0.45f, 0.45f, 0.5f, 1.0f};
    // The "skybox" clear: a vertical gradient from the horizon up to the zenith.
    Color skyColor{0.35f, 0.6f, 0.95f, 1.0f};
    Color horizonColor{0.8f, 0.9f, 1.0f, 1.0f};
    // Fog toward the horizon colour: none nearer than fogStart, everything hidden at fogEnd, so
    // geometry at the far end of a level fades in rather than pops.
    float fogStart = 60.0f;
    float fogEnd = 220.0f;
};

}  // namespace engine
