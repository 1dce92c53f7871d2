// The window platform in-process on SDL's offscreen video driver (a real GL context, no display):
// what window, key and mouse events do to the game, frame times, drawing and screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/backend/sdl/window_platform.h"
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/trace.h"
#include "engine/render/camera.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keeps each pause call in order, so a test sees repeated calls as well as the final state.
struct PauseRecorder : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Windows stay open until the process ends: closing one unloads Mesa's driver, which drops a few
// allocations of its compiler that LeakSanitizer would then report as ours.
void KeepToTheEnd(std::unique_ptr<Platform> platform) {
    // The vector is never deleted, so no destructor closes the windows at exit, and the static
    // pointer keeps them reachable for LeakSanitizer. A null platform, left by a skipped test, is
    // not stored.
    static auto* kept = new std::vector<std::unique_ptr<Platform>>();
    if (platform) kept->push_back(std::move(platform));
}

// Opens a real platform and engine for each test. Tests push events into SDL's queue and then run
// Frame, which handles them; state outside the fixture, such as the screen size and the
// application's settings, is reset in TearDown.
class WindowPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint must come before the window is created, because SDL picks its video driver when
        // video starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        dir = fs::temp_directory_path() / ("drizzle-window-platform-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        WindowPlatformSettings settings;
        settings.audio = false;
        settings.fixedStep = fixedStep;
        settings.screenshotDir = dir;
        std::string error;
        platform = CreateWindowPlatform(settings, error);
        // The skip returns from SetUp at once, leaving window, engine and recorder null. TearDown
        // still runs and has to cope with that.
        if (!platform) GTEST_SKIP() << "no offscreen SDL window: " << error;
        // The platform leaves its GL context current, which is how the test gets at the window
        // behind it.
        window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        engine = std::make_unique<Engine>(EngineConfig{DRIZZLE_ASSETS_DIR, false, {}, {}});
        scene = SceneManager::Get().CreateScene("test");
        recorder = SceneObject::Create("Recorder", scene)->AddComponent<PauseRecorder>();
        Application::ResetDefaults();
    }

    void TearDown() override {
        // The engine goes first, while the platform and its GL context still exist.
        engine.reset();
        KeepToTheEnd(std::move(platform));
        Application::ResetDefaults();
        Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        fs::remove_all(dir);
    }

    // Only queues the event; nothing reacts until PumpEvents runs, normally through Frame. The
    // same holds for the two helpers below.
    void PushWindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = kind;
        SDL_PushEvent(&e);
    }

    void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    void PushButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    // One turn of the main loop, as the app runs it.
    bool Frame() {
        // Events come first so that the frame sees this turn's input, and Present comes last
        // because it shows what the frame drew. The result is returned only at the end, so a turn
        // that closes the window still runs its frame.
        bool open = platform->PumpEvents();
        engine->RunFrame(platform->FrameSeconds());
        platform->Present();
        return open;
    }

    // SetUp reads this, so a derived fixture has to set it in its constructor.
    bool fixedStep = false;
    fs::path dir;
    std::unique_ptr<Platform> platform;
    // Borrowed from the platform, not owned here.
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine> engine;
    PauseRecorder* recorder = nullptr;
    Scene* scene = nullptr;
};

TEST_F(WindowPlatformTest, OpensPortraitAndSizesTheScreenToTheDrawable) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(Screen::Width(), w);
    EXPECT_EQ(Screen::Height(), h);
    EXPECT_STREQ(platform->Name(), "window");
    // The new size reaches Screen only when the event is pumped, so the test queues one itself and
    // runs a frame before looking.
    SDL_SetWindowSize(window, 600, 800);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    Frame();
    EXPECT_EQ(Screen::Width(), 600);
    EXPECT_EQ(Screen::Height(), 800);
}

// The window's close event and SDL's quit event must each make PumpEvents return false. It is
// called directly here, so no frame runs after the close.
TEST_F(WindowPlatformTest, ClosingTheWindowEndsTheLoop) {
    EXPECT_TRUE(Frame());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(platform->PumpEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(platform->PumpEvents());
}

// Focus and visibility are tracked separately, and the game is told only when the combined state
// changes. Two focus losses give one pause; regaining focus while minimised gives nothing;
// restoring then gives the resume.
TEST_F(WindowPlatformTest, FocusAndMinimisePauseOnceAndResumeWhenBothAreBack) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: stays paused
    Frame();
    EXPECT_EQ(recorder->calls, std::vector<bool>({true}));
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_EQ(recorder->calls, std::vector<bool>({true, false}));
    // Both events are handled in one pump, yet both calls arrive: changes are reported event by
    // event, not as the net result of a frame.
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    Frame();
    EXPECT_EQ(recorder->calls, std::vector<bool>({true, false, true, false}));
}

// The window is 540 x 960, so the point (270, 480) is its middle and lands on the canvas at (540,
// 960).
TEST_F(WindowPlatformTest, MouseBecomesPointerEventsInCanvasUnits) {
    PushButton(SDL_MOUSEBUTTONDOWN, 270, 480);
    Frame();
    ASSERT_EQ(Input::FramePointerEvents().size(), 1u);
    EXPECT_EQ(Input::FramePointerEvents()[0].type, PointerEventType::Down);
    EXPECT_FLOAT_EQ(Input::FramePointerEvents()[0].position.x, 540);
    EXPECT_FLOAT_EQ(Input::FramePointerEvents()[0].position.y, 960);
    EXPECT_EQ(Input::TouchCount(), 1);
    // Focus going away mid-press releases it.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // No button release was pushed, so this Up can only come from the focus loss. Without it the
    // game would keep a finger down that it never sees lifted.
    Frame();
    ASSERT_EQ(Input::FramePointerEvents().size(), 1u);
    EXPECT_EQ(Input::FramePointerEvents()[0].type, PointerEventType::Up);
}

// F12 is pumped in the second frame and its file exists once that Frame returns. The image has the
// size of the drawable. Escape does not close the window itself but sets the application's quit
// request.
TEST_F(WindowPlatformTest, EscapeQuitsAndF12SavesTheFrameJustDrawn) {
    Frame();
    PushKey(SDLK_F12);
    Frame();
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(dir)) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    auto image = PngCodec::Load(shots[0]);
    EXPECT_EQ(image->Width(), 540);
    EXPECT_EQ(image->Height(), 960);
    EXPECT_FALSE(Application::IsQuitRequested());
    PushKey(SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(WindowPlatformTest, ScreenshotsNeedAFrameAndComeOutOpaque) {
    std::string error;
    // Nothing has been drawn yet, so there is no picture to save; the call fails and explains why.
    EXPECT_FALSE(platform->SaveScreenshot(dir / "early.png", error));
    EXPECT_FALSE(error.empty());
    // Without anti-aliasing a frame goes straight into the window and is gone after the swap: the
    // screenshot must still show the frame just drawn, not an older one.
    auto* camera = SceneObject::Create("Camera", scene)->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Two different colours in turn, so a screenshot that lagged one frame behind would still be
    // red in the second round. The tolerance covers 8-bit rounding: 0.5 is stored as 127 or 128 of
    // 255, about 0.498 or 0.502.
    for (Color background : {Color{1, 0, 0, 1}, Color{0, 0.5f, 1, 1}}) {
        camera->backgroundColor = background;
        Frame();
        ASSERT_TRUE(platform->SaveScreenshot(dir / "shot.png", error)) << error;
        auto image = PngCodec::Load(dir / "shot.png");
        Color pixel = image->GetPixel(10, 10);
        EXPECT_NEAR(pixel.r, background.r, 0.01f);
        EXPECT_NEAR(pixel.g, background.g, 0.01f);
        EXPECT_NEAR(pixel.b, background.b, 0.01f);
        EXPECT_FLOAT_EQ(pixel.a, 1.0f);
    }
    // A missing folder is not created; the save reports failure.
    EXPECT_FALSE(platform->SaveScreenshot(dir / "no/such/folder/shot.png", error));
}

TEST_F(WindowPlatformTest, RealFramesAreMeasuredAndCapped) {
    EXPECT_FALSE(platform->SimulatesClocks());
    // The first call has no frame before it to measure from, so its result is dropped and the
    // second one is checked.
    platform->FrameSeconds();
    float seconds = platform->FrameSeconds();
    EXPECT_GT(seconds, 0.0f);
    EXPECT_LE(seconds, 0.1f);
}

class FixedStepWindowTest : public WindowPlatformTest {
protected:
    // gtest calls SetUp after the constructor, so the flag is in place when the platform's
    // settings are filled in.
    FixedStepWindowTest() { fixedStep = true; }
};

TEST_F(FixedStepWindowTest, FramesAreExactlyOneSixtiethAndClocksSimulated) {
    EXPECT_TRUE(platform->SimulatesClocks());
    // The calls follow each other without a pause, so a measured time would be far shorter; 1/60
    // each time, the first included, shows that the clock is not used.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(platform->FrameSeconds(), 1.0f / 60.0f);
}

}  // namespace
}  // namespace engine
