// The window platform behind CreateWindowPlatform.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/gl/canvas_draw_list.h"
#include "engine/backend/gl/debug_overlay.h"
#include "engine/backend/gl/frame_builder.h"
#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/pointer_translator.h"
#include "engine/backend/sdl/window_platform.h"

namespace engine {

class SdlWindowPlatform : public Platform {
public:
    SdlWindowPlatform(const WindowPlatformSettings& settings, std::unique_ptr<SdlWindow> window,
                      std::unique_ptr<GlRenderer> renderer);

    const char* Name() const override { return "window"; }
    bool PumpEvents() override;
    float FrameSeconds() override;
    void Present() override;
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;
    bool SimulatesClocks() const override { return settings.fixedStep; }
    DrawCounts LastDrawCounts() const override;
    bool OpenURL(const std::string& url) override;
#ifdef __EMSCRIPTEN__
    void RunFrames(const std::function<bool()>& runFrame, const std::function<void()>& done) override;
#endif

private:
    // Returns false when the event closes the window.
    bool Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    // Typed text goes to the selected input field while it wants it; SDL's text input (and an
    // on-screen keyboard where there is one) is open only then.
    void UpdateTextInput();
    bool HandleEditKey(SDL_Keycode key);
    void Queue(const std::vector<PointerInput>& events);
    void UpdatePause();
    void UpdateScreenSize();
    void AttachAudioOnce();
    // False when nothing could be drawn (the reason is logged once).
    bool DrawFrame(FrameDestination destination);
    void DrawScene(int width, int height);
    void DrawOverlay(int width, int height);
    void TakeRequestedScreenshot();

    WindowPlatformSettings settings;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    PointerTranslator pointers;
    FramePacer pacer;
    FrameBuilder frame;
    CanvasDrawList overlayCanvas;
    std::unique_ptr<DebugOverlay> overlay;
    bool showOverlay = false;
    bool screenshotRequested = false;
    int screenshotCount = 0;
    bool audioTried = false;
    bool userActed = false;
    bool focusLost = false;
    bool textInput = false;
    bool minimized = false;
    bool presented = false;  // a frame has reached the window
    bool paused = false;
    // The browser's animation frame paces the frames; the pacer only measures them.
    bool browserPaced = false;
    std::function<bool()> browserFrame;
    std::function<void()> browserDone;
    float lastFrameSeconds = 0;
    double buildMilliseconds = 0;
    std::string drawError;
};

}  // namespace engine
