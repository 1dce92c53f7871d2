// What the main loop needs from where it runs: a window with a device, or nothing (headless).
// The interface sits in core so that backends implement it without depending on the app.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// What the GPU was asked to draw in the last presented frame.
struct DrawCounts {
    uint64_t drawCalls = 0;
    uint64_t triangles = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual const char* Name() const = 0;
    // Turns pending window, mouse and touch events into engine input; false once the user closed
    // the window.
    virtual bool PumpEvents() = 0;
    // Real seconds the coming frame advances.
    virtual float FrameSeconds() = 0;
    // Draws the frame the engine just built.
    virtual void Present() {}
    // Writes a PNG of the last presented frame.
    [[nodiscard]] virtual bool SaveScreenshot(const std::filesystem::path& /*file*/, std::string& error) {
        error = "this platform draws nothing";
        return false;
    }
    virtual DrawCounts LastDrawCounts() const { return {}; }
    // Opens a link outside the game (a browser, the store); Application::OpenURL has checked it.
    // False where the platform cannot.
    virtual bool OpenURL(const std::string& /*url*/) { return false; }
    // Headless runs simulate the wall clock so that a run is reproducible.
    virtual bool SimulatesClocks() const { return false; }
    // Runs `frame` until it returns false, then `done` once. In a browser the page's animation
    // frame calls `frame` and this call never returns, leaving the caller's stack in place.
    virtual void RunFrames(const std::function<bool()>& frame, const std::function<void()>& done) {
        while (frame()) {
        }
        done();
    }
};

// Fixed 1/60 s frames, no window, no sound device.
class HeadlessPlatform : public Platform {
public:
    const char* Name() const override { return "headless"; }
    bool PumpEvents() override { return true; }
    float FrameSeconds() override { return 1.0f / 60.0f; }
    bool SimulatesClocks() const override { return true; }
};

}  // namespace engine
