/*
 * Opens a hidden SDL window with a GL context and shows it once a context has been made. Create
 * starts the SDL subsystems, settles which profile to try, lets MakeContext attempt each one, then
 * applies the caller's title, size and vsync. The destructor undoes just the steps that were
 * reached, so each early return cleans up after itself.
 */
#include "engine/backend/sdl/sdl_window.h"

#include <cstdlib>

namespace engine {

namespace {

constexpr float DEFAULT_DPI = 96.0f;

// The setting wins over the environment variable; an empty result means both profiles may be
// tried.
std::string ProfileWanted(const WindowSettings& settings) {
    if (!settings.glProfile.empty()) return settings.glProfile;
    const char* env = std::getenv("DRIZZLE_GL");
    return env ? env : "";
}

void AskFor(bool es) {
    // Clears what an earlier attempt asked for, so the desktop try does not inherit ES values.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames without multisampling are drawn straight into the window, which then needs depth of
    // its own; multisampled ones are drawn offscreen and leave it unused.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    SDL_SetMainReady();
    // The first click into an unfocused window is a tap like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after a successful start, because the destructor pairs it with SDL_QuitSubSystem.
    w->videoStarted = true;
    std::string profile = ProfileWanted(settings);
    if (profile != "es" && profile != "core" && !profile.empty()) {
        error = "DRIZZLE_GL is \"" + profile + "\"; use \"es\" or \"core\"";
        return nullptr;
    }
    std::string esError;
    // The ES failure goes to a separate string, so a desktop context made afterwards leaves the
    // caller's error untouched.
    bool made = profile != "core" && w->MakeContext(true, esError);
    if (!made && profile != "es") made = w->MakeContext(false, error);
    if (!made) {
        // After two failed tries the desktop message is the one reported; with "es" alone, the ES
        // message is passed on.
        if (error.empty()) error = esError;
        return nullptr;
    }
    SDL_SetWindowTitle(w->window, settings.title.c_str());
    SDL_SetWindowSize(w->window, settings.width, settings.height);
    SDL_SetWindowResizable(w->window, settings.resizable ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowPosition(w->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(w->window);
    // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain.
    w->vsync = settings.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

bool SdlWindow::MakeContext(bool es, std::string& error) {
    // The attributes must be set before SDL_CreateWindow, since the window's pixel format is
    // chosen from them. That is why each attempt makes its own window.
    AskFor(es);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow("Drizzle", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context) return true;
    error = std::string("no OpenGL ") + (es ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError();
    // Back to null, so that neither the next attempt nor the destructor meets a dead window.
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and the subsystems go last.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

float SdlWindow::Dpi() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0)
        ddpi = DEFAULT_DPI;
    int dw = 0, dh = 0;
    DrawableSize(dw, dh);
    Vec2 size = WindowSize();
    // A 96 dpi display with 1080 pixels across 540 points gives a scale of 2, hence 192.
    float scale = size.x > 0 ? static_cast<float>(dw) / size.x : 1.0f;
    return ddpi * scale;
}

}  // namespace engine
