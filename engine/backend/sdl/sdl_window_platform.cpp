/*
 * Connects an SDL window and a GL renderer to the engine's main loop. PumpEvents drains SDL's
 * queue into pointer, text, key and pause handling; FrameSeconds paces and times the frame;
 * Present draws, swaps and then takes a requested screenshot. Screen size, pause state and text
 * input are held as flags that are compared with the wanted state, so the engine hears only about
 * changes. Much of it checks Engine::Exists first, because the platform can run before there is an
 * engine.
 */
#include "engine/backend/sdl/internal/sdl_window_platform.h"

#include <chrono>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/audio_device.h"
#include "engine/backend/sdl/xdg_open.h"
#include "engine/core/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/core/trace.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture.h"
#include "engine/text/font_asset.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

constexpr const char* LOG_TAG = "window";
constexpr const char* OVERLAY_FONT = "Fonts/DejaVuSans";

#ifdef __EMSCRIPTEN__
// A new tab, with no way back to this page's script.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#endif

// Patterns with fewer than three numbers simply ignore the rest. Text beyond 127 characters is cut
// off.
std::string Format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

}  // namespace

// The window comes first because making it also makes its GL context current, which the renderer
// works on. If the renderer fails, the window closes as it goes out of scope. In the platform the
// renderer is declared after the window, so it is destroyed while the context still exists.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowPlatformSettings& settings, std::string& error) {
    auto window = SdlWindow::Create(settings.window, error);
    if (!window) return nullptr;
    auto renderer = GlRenderer::Create(settings.renderer, error);
    if (!renderer) return nullptr;
    return std::make_unique<SdlWindowPlatform>(settings, std::move(window), std::move(renderer));
}

SdlWindowPlatform::SdlWindowPlatform(const WindowPlatformSettings& windowSettings,
                                     std::unique_ptr<SdlWindow> sdlWindow,
                                     std::unique_ptr<GlRenderer> glRenderer)
    : settings(windowSettings), window(std::move(sdlWindow)), renderer(std::move(glRenderer)) {
    // Gives Screen a real size before the first event or frame needs it.
    UpdateScreenSize();
}

void SdlWindowPlatform::UpdateScreenSize() {
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    Screen::SetSize(w, h, window->Dpi());
    // Updated along with Screen, since the pointer mapping divides the drawable size by the window
    // size; a stale value in either would shift taps.
    pointers.SetWindowSize(window->WindowSize());
}

void SdlWindowPlatform::AttachAudioOnce() {
    // Without an engine audioTried stays false, so the next pump tries again.
    if (audioTried || !Engine::Exists()) return;
    // A browser keeps Web Audio suspended until the player first touches the page, and a device
    // that plays nothing would hold every sound at its start; until then playback runs silent.
    if (browserPaced && !userActed) return;
    // Set before the settings are checked, so the choice is made once, whether or not a device is
    // attached.
    audioTried = true;
    if (!settings.audio || settings.fixedStep) return;
    SdlAudioDevice::AttachTo(Engine::Get().GetSystem<AudioSystem>());
}

bool SdlWindowPlatform::PumpEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        userActed = userActed || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN ||
                    event.type == SDL_KEYDOWN;
        // Handle is called before open is tested, so events queued behind a close request are
        // still processed.
        open = Handle(event) && open;
    }
    AttachAudioOnce();
    // Runs after the queue is drained, so textInput holds one value for the whole batch. It is
    // checked on each pump because the game can select or leave a field without any SDL event.
    UpdateTextInput();
    return open;
}

bool SdlWindowPlatform::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            // Events of another window are dropped, and its close button does not end this loop.
            if (event.window.windowID != window->Id()) return true;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            HandleWindowEvent(event.window);
            return true;
        case SDL_KEYDOWN:
            HandleKey(event.key);
            return true;
        case SDL_TEXTINPUT:
            if (textInput) EventSystem::Get().QueueText(event.text.text);
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            minimized = true;
            UpdatePause();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized = false;
            UpdatePause();
            return true;
        default:
            Queue(pointers.Translate(event));
            return true;
    }
}

void SdlWindowPlatform::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // One resize can send both events. Handling it twice is harmless, since the sizes are read
        // afresh from the window.
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            break;
        // A hidden window is as out of sight as a minimised one (an X server without a window
        // manager only ever hides).
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized = true;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized = false;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost = true;
            // The release of a press in progress will go to another window.
            Queue(pointers.ReleaseAll());
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost = false;
            UpdatePause();
            break;
        default:
            break;
    }
}

void SdlWindowPlatform::UpdateTextInput() {
    auto* events = Engine::Exists() ? Engine::Get().FindSystem<EventSystem>() : nullptr;
    bool wanted = events && events->WantsTextInput();
    // SDL's text input is started or stopped only when the wish changes, not on every pump.
    if (wanted == textInput) return;
    textInput = wanted;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Returns true only when the key was queued as an edit. False lets HandleKey go on, so F3 and F12
// still work while a field is being typed into.
bool SdlWindowPlatform::HandleEditKey(SDL_Keycode key) {
    EditKey edit;
    switch (key) {
        case SDLK_BACKSPACE:
            edit = EditKey::Backspace;
            break;
        case SDLK_DELETE:
            edit = EditKey::Delete;
            break;
        case SDLK_LEFT:
            edit = EditKey::Left;
            break;
        case SDLK_RIGHT:
            edit = EditKey::Right;
            break;
        case SDLK_HOME:
            edit = EditKey::Home;
            break;
        case SDLK_END:
            edit = EditKey::End;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            edit = EditKey::Submit;
            break;
        case SDLK_ESCAPE:
            edit = EditKey::Cancel;
            break;
        default:
            return false;
    }
    EventSystem::Get().QueueKey(edit);
    return true;
}

void SdlWindowPlatform::HandleKey(const SDL_KeyboardEvent& event) {
    // While a field takes text, editing keys (Escape included) edit it; held keys repeat.
    if (textInput && HandleEditKey(event.keysym.sym)) return;
    // Keeps a held F3 from flipping the overlay on and off with each repeat.
    if (event.repeat) return;
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
            // A page is left by its tab, not by a key that would freeze it.
            if (!browserPaced) Application::Quit();
            break;
        case SDLK_F12:
            // Only a request: Present carries it out after the next frame has reached the window.
            screenshotRequested = true;
            break;
        case SDLK_F3:
            showOverlay = !showOverlay;
            break;
        default:
            break;
    }
}

void SdlWindowPlatform::Queue(const std::vector<PointerInput>& events) {
    for (const PointerInput& e : events) Input::QueuePointer(e);
}

void SdlWindowPlatform::UpdatePause() {
    // Two separate causes share one pause. A window that is minimised and also loses focus resumes
    // only when both flags are clear, so restoring it without focus keeps the game paused.
    bool shouldPause = focusLost || minimized;
    // Without an engine, paused keeps its old value, so a later call still sees the difference and
    // sends it.
    if (shouldPause == paused || !Engine::Exists()) return;
    paused = shouldPause;
    // The same event a replay's "pause" and "resume" lines produce.
    Trace::Emit("app_pause", {{"paused", paused}});
    Engine::Get().SendApplicationPause(paused);
}

// The pacer runs even with a fixed step, so frames still wait for their slot and the overlay shows
// real time. The game is then told the nominal step: at a rate of 50 it gets 0.02 however long the
// frame took.
float SdlWindowPlatform::FrameSeconds() {
    int rate = Application::TargetFrameRate();
    float real = pacer.Next(browserPaced ? 0 : rate);
    lastFrameSeconds = real;
    if (!settings.fixedStep) return real;
    return 1.0f / static_cast<float>(rate > 0 ? rate : Application::DEFAULT_TARGET_FRAME_RATE);
}

void SdlWindowPlatform::DrawScene(int width, int height) {
    auto start = std::chrono::steady_clock::now();
    frame.Build(width, height);
    // Covers only building the draw lists; the renderer's calls below are not counted.
    buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The views are drawn first, so the canvas lands on top of them.
    for (const RenderList& view : frame.Frame().views) renderer->DrawView(view, &frame.Canvas());
    renderer->DrawCanvas(frame.Canvas());
}

void SdlWindowPlatform::DrawOverlay(int width, int height) {
    // Made on first use, so a run that never shows the overlay does not load its font here.
    if (!overlay) {
        std::shared_ptr<FontAsset> font;
        if (Engine::Exists()) font = Resources::Load<FontAsset>(OVERLAY_FONT);
        overlay = std::make_unique<DebugOverlay>(font);
    }
    const FrameStats& s = renderer->LastFrameStats();
    std::vector<std::string> lines = {
        Format("%.1f fps  %.2f ms", lastFrameSeconds > 0 ? 1.0 / lastFrameSeconds : 0.0,
               lastFrameSeconds * 1000.0),
        Format("draw calls %.0f  triangles %.0f", static_cast<double>(s.drawCalls),
               static_cast<double>(s.triangles)),
        Format("instances %.0f  uploads %.0f  build %.2f ms", static_cast<double>(s.instances),
               static_cast<double>(s.uploads), buildMilliseconds),
        Format("%.0f x %.0f px", width, height),
        renderer->DeviceName(),
    };
    // The list is kept between frames and must be emptied, or the old lines would be drawn again
    // under the new ones.
    overlayCanvas.Clear();
    overlay->Build(lines, width, height, overlayCanvas);
    renderer->DrawCanvas(overlayCanvas);
}

// Draws one whole frame to the given destination. Present uses it for the window, and
// SaveScreenshot uses it to repeat a frame offscreen. EndFrame is called only after a BeginFrame
// that succeeded.
bool SdlWindowPlatform::DrawFrame(FrameDestination destination) {
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    std::string error;
    if (!renderer->BeginFrame(width, height, error, destination)) {
        // A failure tends to repeat on each frame, so the message is logged only when it differs
        // from the last one.
        if (error != drawError) Log::Error("cannot draw: " + error, LOG_TAG);
        drawError = error;
        return false;
    }
    if (Engine::Exists()) DrawScene(width, height);
    // After the scene, so the overlay covers it; it also works without an engine.
    if (showOverlay) DrawOverlay(width, height);
    renderer->EndFrame();
    return true;
}

void SdlWindowPlatform::Present() {
    // A minimised window skips drawing and swapping, and a requested screenshot waits until a
    // frame is presented.
    if (minimized || !DrawFrame(FrameDestination::Window)) return;
    {
        DriverCall swap;
        window->Swap();
    }
    // Must be set before the screenshot, because SaveScreenshot redraws a frame only when one has
    // been presented.
    presented = true;
    TakeRequestedScreenshot();
}

DrawCounts SdlWindowPlatform::LastDrawCounts() const {
    const FrameStats& s = renderer->LastFrameStats();
    return {s.drawCalls, s.triangles};
}

void SdlWindowPlatform::TakeRequestedScreenshot() {
    if (!screenshotRequested) return;
    // Cleared before the attempt, so a failed save is logged once instead of being retried every
    // frame.
    screenshotRequested = false;
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // The time stamp is only good to a second. The counter, raised before use, keeps two shots
    // within one second apart: the first ends in -1, the second in -2.
    std::filesystem::path file = settings.screenshotDir / ("drizzle-" + std::string(stamp) + "-" +
                                                           std::to_string(++screenshotCount) + ".png");
    std::string error;
    if (SaveScreenshot(file, error)) {
        Log::Info("screenshot saved to " + file.string(), LOG_TAG);
    } else {
        Log::Error("screenshot failed: " + error, LOG_TAG);
    }
}

// Tries the renderer's stored frame first and draws again only when there is none to read. The
// pixels are then made opaque and handed to the PNG writer, which supplies the result and any
// further error.
bool SdlWindowPlatform::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!renderer->ReadLastFrame(width, height, rgba)) {
        // A frame drawn straight into the window is gone after the swap. Nothing has moved since,
        // so the same frame is drawn again, offscreen.
        bool redrawn = presented && DrawFrame(FrameDestination::Offscreen) &&
                       renderer->ReadLastFrame(width, height, rgba);
        if (!redrawn) {
            error = "no frame has been drawn yet";
            return false;
        }
    }
    // The window is opaque whatever alpha blending left in the target.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    Texture image;
    image.SetPixels(width, height, std::move(rgba));
    return PngCodec::Save(image, file, error);
}

bool SdlWindowPlatform::OpenURL(const std::string& url) {
#ifdef __EMSCRIPTEN__
    OpenInNewTab(url.c_str());
    return true;
#else
    return OpenWithXdgOpen(url);
#endif
}

#ifdef __EMSCRIPTEN__
// Hands the loop to the browser. The callbacks are copied into members because they are needed
// long after this call, and the platform must outlive the loop since each step receives it as a
// raw pointer.
void SdlWindowPlatform::RunFrames(const std::function<bool()>& runFrame, const std::function<void()>& done) {
    // Also turns off the pacer's wait, holds audio back until the player acts, and stops Escape
    // from quitting.
    browserPaced = true;
    browserFrame = runFrame;
    browserDone = done;
    auto step = [](void* self) {
        auto* platform = static_cast<SdlWindowPlatform*>(self);
        // True asks for another frame. On false the loop is cancelled first, then done runs once.
        if (platform->browserFrame()) return;
        emscripten_cancel_main_loop();
        platform->browserDone();
    };
    // 0 frames a second: on the animation frame, which a hidden tab stops.
    emscripten_set_main_loop_arg(step, this, 0, true);
}
#endif

}  // namespace engine
