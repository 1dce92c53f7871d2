// The desktop platform: an SDL2 window drawn by the GL renderer, mouse and touch as pointers,
// window focus as the app's pause, and the SDL audio device.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/platform.h"

namespace engine {

struct WindowPlatformSettings {
    WindowSettings window;
    GlRendererSettings renderer;
    // Frames of exactly 1/target rate and simulated clocks, as headless runs have, so a replay
    // or a screenshot at a frame comes out the same as headless; the window still paces in real
    // time. The sound device stays closed then, since it would move playback by its own clock.
    bool fixedStep = false;
    bool audio = true;
    // Where F12 writes its screenshots.
    std::filesystem::path screenshotDir = ".";
};

// Keys: Escape quits, F12 saves a screenshot, F3 shows the frame statistics.
// Null with `error` when no window can be opened (no display, no GL 3.3 / ES 3.0).
std::unique_ptr<Platform> CreateWindowPlatform(const WindowPlatformSettings& settings, std::string& error);

}  // namespace engine
