// An SDL2 window with an OpenGL context: ES 3.0 where the driver offers it, else desktop 3.3 core.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct WindowSettings {
    std::string title = "Drizzle";
    int width = 540;  // window points; portrait, half the canvas reference
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // "es", "core", or empty to try ES first (DRIZZLE_GL in the environment sets it too).
    std::string glProfile;
};

class SdlWindow {
public:
    // Null with `error` when there is no display or no usable GL context.
    static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window; }
    uint32_t Id() const { return SDL_GetWindowID(window); }
    // In window points, which mouse coordinates use.
    Vec2 WindowSize() const;
    // In pixels, what the GL framebuffer has; larger than the window size on high-DPI screens.
    void DrawableSize(int& width, int& height) const;
    // Pixels per inch of the drawable: the display's, scaled by the high-DPI factor.
    float Dpi() const;
    bool VsyncOn() const { return vsync; }
    void Swap() { SDL_GL_SwapWindow(window); }

private:
    SdlWindow() = default;
    [[nodiscard]] bool MakeContext(bool es, std::string& error);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    bool videoStarted = false;
};

}  // namespace engine
