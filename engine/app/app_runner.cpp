/*
 * Takes the program from its options to its exit code. RunApp settles the options and hands them
 * to a Run, whose Execute prepares the trace, platform, clock and stored settings, makes the
 * engine, loads the first scene and lets the platform call GuardedStep until it returns false.
 * Close then saves, writes the summary and takes things down in order. A refused setup returns 2,
 * while a failed first scene or an error in a frame gives 1. `stopReason` carries the cause of the
 * stop to the summary.
 */
#include "engine/app/app_runner.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/app/frame_stats_recorder.h"
#include "engine/app/input_replay.h"
#include "engine/core/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stored_settings.h"
#include "engine/core/trace.h"
#include "engine/physics/physics_world.h"

#ifndef DRIZZLE_GENERATED_ASSETS_DIR
#define DRIZZLE_GENERATED_ASSETS_DIR "generated-assets"
#endif

#ifndef DRIZZLE_DEFAULT_ASSETS_DIR
#define DRIZZLE_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {

namespace fs = std::filesystem;

// The XDG folder comes first, then its usual place under the home folder, then the working
// directory. A variable that is set but empty counts as unset.
fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "drizzle";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/drizzle";
    return fs::current_path() / "drizzle-data";
}

// The option wins over the environment variable, and that over the path built in.
fs::path ResolveAssetsDir(const RunOptions& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (const char* env = std::getenv("DRIZZLE_ASSETS"); env && *env) return env;
    return DRIZZLE_DEFAULT_ASSETS_DIR;
}

// A signal handler may do very little, but writing this type is allowed. StopAfterFrame looks at
// it once a frame.
volatile std::sig_atomic_t stopSignal = 0;

// The run stops at the end of the frame, so its settings are saved and its trace is complete; a
// second signal is not caught and ends the process at once.
void OnStopSignal(int signal) {
    stopSignal = signal;
    std::signal(signal, SIG_DFL);
}

void CatchStopSignals() {
    // Cleared before the handlers go in, so a signal from an earlier run in the same process does
    // not stop this one.
    stopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

void ReleaseStopSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

// A headless run (tests, demos) must never touch the player's save.
fs::path MakeTemporaryDataDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "drizzle-data-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so `pattern` holds the name of the new
    // folder afterwards. An empty path tells the caller that it failed.
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// SDL_VIDEODRIVER counts as a display, since whoever sets it has chosen a video driver for SDL.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name); value && *value) return true;
    }
    return false;
}

// A fixed local date for headless runs, so daily timers and dates come out the same every time.
DateTime SimulatedStart() {
    return DateTime::FromCivil(2026, 6, 1, 10, 0, 0);
}

// One run of the program, used once. Execute drives it, and the frame methods share `frame`,
// `stopReason` and `exitCode`. `frame` is the index of the current frame until Step raises it, and
// after that the number of frames done.
class Run {
public:
    Run(const RunOptions& runOptions, const AppHooks& appHooks) : options(runOptions), hooks(appHooks) {}

    int Execute() {
        std::string error;
        if (!Prepare(error)) {
            std::fprintf(stderr, "drizzle: %s\n", error.c_str());
            return 2;
        }
        EngineConfig config{ResolveAssetsDir(options), options.headless, {}, {}};
        if (!fs::is_directory(config.assetsDir)) {
            std::fprintf(stderr, "drizzle: no assets folder at %s\n", config.assetsDir.string().c_str());
            return 2;
        }
        // A sample's own assets folder is laid over the game's, so it can use the game's
        // templates; what the build generates (sounds, font bundles) comes last.
        fs::path gameAssets = DRIZZLE_DEFAULT_ASSETS_DIR;
        // With the error code `equivalent` does not throw; if the folders cannot be compared it
        // returns false and the game's assets are added. When both paths are the same folder they
        // are not listed twice.
        std::error_code same;
        if (fs::exists(gameAssets) && !fs::equivalent(gameAssets, config.assetsDir, same)) {
            config.extraResourcesDirs.push_back(gameAssets / "resources");
            config.extraStreamingDirs.push_back(gameAssets / "streaming");
        }
        if (fs::path generated = DRIZZLE_GENERATED_ASSETS_DIR; fs::exists(generated)) {
            config.extraResourcesDirs.push_back(generated / "resources");
            config.extraStreamingDirs.push_back(generated / "streaming");
        }
        try {
            engine = std::make_unique<Engine>(config);
            // Made now so that a broken physics settings file is refused at start, not mid-load.
            engine->GetSystem<PhysicsWorld>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "drizzle: %s\n", e.what());
            return 2;
        }
        // Comes after the engine is made, so the checker can use it, but before the signal
        // handlers and the first scene, which it does without.
        if (options.checkLevels) return CheckLevels();
        CatchStopSignals();
        if (!Begin()) {
            // No frames will run, so the platform will not call Close; it is called here so that
            // the failed run still gets its summary.
            Close();
            return exitCode;
        }
        // Close is handed over rather than called on the next line, because in a browser this call
        // does not come back here.
        platform->RunFrames([this] { return GuardedStep(); }, [this] { Close(); });
        return exitCode;
    }

    ~Run() {
        // The opener holds a bare pointer to the platform, which is destroyed right after this
        // body, so it must go first. The destructor also covers the early returns that never reach
        // Close; a temporary folder already removed is skipped.
        if (!options.headless) Application::SetUrlOpener(nullptr);
        RemoveTemporaryDataDir();
    }

private:
    // Checks the options and opens what the run needs, filling `error` for Execute to print when
    // it returns false. Wrong options are found before a window opens. The trace opens before the
    // log sink goes in, so the messages of the later steps reach it.
    bool Prepare(std::string& error) {
        if (!options.inputFile.empty()) {
            try {
                replay = InputReplay::Load(options.inputFile);
            } catch (const std::exception& e) {
                error = e.what();
                return false;
            }
        }
        if (options.autoplay && !hooks.autoplayFrame) {
            error = "--autoplay: this build has no autoplay bot";
            return false;
        }
        if (options.checkLevels && !hooks.checkLevels) {
            error = "--check-levels: this build has no level checker";
            return false;
        }
        if (!options.configFile.empty() && !std::filesystem::is_regular_file(options.configFile)) {
            error = "--config " + options.configFile + ": no such file";
            return false;
        }
        if (!options.statsFile.empty() && !stats.Open(options.statsFile)) {
            error = "cannot write the frame statistics to " + options.statsFile;
            return false;
        }
        if (!options.traceFile.empty() && !Trace::Open(options.traceFile)) {
            error = "cannot write the trace to " + options.traceFile;
            return false;
        }
        traceSink = Log::AddSink([](const LogLine& line) {
            if (!Trace::Enabled()) return;  // the fields would be built for nothing
            Trace::Emit("log",
                        {{"level", LogLevelName(line.level)}, {"tag", line.tag}, {"msg", line.message}});
        });
        if (!MakePlatform(error)) return false;
        Application::SetHeadless(options.headless);
        // Links open through the window's platform; headless runs only log them.
        if (!options.headless)
            Application::SetUrlOpener(
                [shown = platform.get()](const std::string& url) { return shown->OpenURL(url); });
        // Seed and simulated clock are set before the engine and the first scene exist, so
        // whatever draws a number or reads the time while loading gets repeatable values.
        Random::InitState(options.seed);
        if (platform->SimulatesClocks()) Clock::SetSimulated(SimulatedStart());
        fs::path dataDir = options.dataDir.empty() ? DefaultDataDir() : fs::path(options.dataDir);
        // A data folder named in the options is used even in a headless run, which lets one run
        // continue from the save of another.
        if (options.dataDir.empty() && options.headless) {
            temporaryDataDir = MakeTemporaryDataDir();
            if (temporaryDataDir.empty()) {
                error = "cannot make a temporary data folder; give one with --data-dir";
                return false;
            }
            dataDir = temporaryDataDir;
        }
        try {
            StoredSettings::Current().Open(dataDir);
        } catch (const std::exception& e) {
            error = std::string("stored settings: ") + e.what();
            return false;
        }
        // Types are registered before Execute makes the engine and loads a scene.
        if (hooks.registerTypes) hooks.registerTypes();
        return true;
    }

    bool MakePlatform(std::string& error) {
        if (options.headless) {
            platform = std::make_unique<HeadlessPlatform>();
            return true;
        }
        if (!hooks.createWindow) {
            error = "this build has no window; run with --headless";
            return false;
        }
        platform = hooks.createWindow(options, error);
        // A null platform means that the hook could not make a window; it was given `error` to say
        // why.
        return platform != nullptr;
    }

    // Without a scene in the options, the first of the build list is loaded. A named scene that is
    // not on the list is appended, so it gets an index and the others keep theirs: on a list of
    // three it becomes number 3.
    bool LoadFirstScene() {
        SceneManager& scenes = SceneManager::Get();
        std::string first = options.scene;
        if (first.empty()) {
            if (scenes.BuildList().empty()) {
                Log::Error("The build list names no scene");
                return false;
            }
            first = scenes.BuildList().front();
        } else if (scenes.BuildIndexOf(first) < 0) {
            auto list = scenes.BuildList();
            list.push_back(first);
            scenes.SetBuildList(list);
        }
        return scenes.LoadSceneNow(first, LoadSceneMode::Single) != nullptr;
    }

    // No frame runs, so nothing is saved or summarised: the check only reads the assets.
    int CheckLevels() {
        try {
            return hooks.checkLevels(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "drizzle: the level check stopped: %s\n", e.what());
        }
        return 1;
    }

    // The hook runs before the scene loads, so it can still influence what the load finds. On
    // failure the reason and exit code are set here, for Close and Execute to use.
    bool Begin() {
        if (hooks.beforeFirstScene) hooks.beforeFirstScene(options);
        if (LoadFirstScene()) return true;
        stopReason = "error";
        exitCode = 1;
        return false;
    }

    // An error the engine itself throws ends the run, but still with its save and its summary.
    bool GuardedStep() {
        try {
            return Step();
        } catch (const std::exception& e) {
            // The log line also reaches the trace through the sink, which is still in place until
            // Finish.
            Log::Error(std::string("The run stopped: ") + e.what());
            std::fprintf(stderr, "drizzle: %s\n", e.what());
        }
        stopReason = "error";
        exitCode = 1;
        return false;
    }

    // The order matters. The quit message goes out while the engine lives, so what components
    // store in answer is still saved. Finish needs the platform and the open trace. The engine
    // goes before the stored settings close, so its teardown can still reach them, and the
    // temporary folder is deleted last, when nothing uses it.
    void Close() {
        engine->SendApplicationQuit();
        if (!StoredSettings::Current().Save()) std::fprintf(stderr, "drizzle: progress could not be saved\n");
        Finish();
        try {
            engine.reset();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "drizzle: while closing: %s\n", e.what());
            // An exit code set earlier tells more about the run, so it is kept.
            exitCode = exitCode == 0 ? 1 : exitCode;
        }
        StoredSettings::Current().Close();
        ReleaseStopSignals();
        RemoveTemporaryDataDir();
    }

    void RemoveTemporaryDataDir() {
        if (temporaryDataDir.empty()) return;
        std::error_code ec;
        // Errors land in `ec` and are ignored: a leftover temporary folder is no reason to fail.
        // Clearing the path makes a second call do nothing.
        fs::remove_all(temporaryDataDir, ec);
        temporaryDataDir.clear();
    }

    // One frame; false once the run should stop.
    bool Step() {
        // With a limit of 3, frames 0, 1 and 2 run and the fourth call stops here; a limit of 0
        // runs none.
        if (options.frames && frame >= *options.frames) {
            stopReason = "frames";
            return false;
        }
        // Recorded input is queued ahead of RunFrame, so events noted for frame 10 are there when
        // frame 10 runs.
        DeliverReplay();
        if (!platform->PumpEvents()) {
            stopReason = "closed";
            return false;
        }
        if (options.autoplay && hooks.autoplayFrame) hooks.autoplayFrame(frame);
        float seconds = platform->FrameSeconds();
        // The simulated clock moves by the same time the engine is given, and before it, so code
        // in the frame already reads the new time.
        if (platform->SimulatesClocks()) Clock::AdvanceSimulated(seconds);
        engine->RunFrame(seconds);
        platform->Present();
        // Once a frame, so what happened is readable while the run goes on, and up to its end.
        Trace::Flush();
        // Must come before `frame` goes up, because the record carries the index of the frame just
        // done. The same holds for the screenshot test below, where frame 0 is the first.
        RecordFrame(seconds);
        const bool screenshotDue = !options.screenshotFile.empty() && frame == options.screenshotFrame;
        ++frame;
        // The picture is taken after Present, so it shows the finished frame. It ends the run,
        // whatever else would have stopped it on this frame.
        if (screenshotDue) {
            exitCode = Screenshot();
            return false;
        }
        return !StopAfterFrame();
    }

    // Asks in order of precedence: a signal, then a quit request, then the hook. The first that
    // applies names the reason; the hook is not asked when one of the others has decided.
    bool StopAfterFrame() {
        if (stopSignal != 0) {
            stopReason = "interrupted";
            return true;
        }
        if (Application::IsQuitRequested()) {
            stopReason = "quit";
            return true;
        }
        if (!hooks.stopReason) return false;
        std::optional<std::string> reason = hooks.stopReason(options);
        if (reason) stopReason = *reason;
        return reason.has_value();
    }

    // Costs from the end of the last frame to the end of this one, so that each frame's figures
    // include its events, pacing and present.
    void RecordFrame(float seconds) {
        auto now = std::chrono::steady_clock::now();
        double cpu = ThreadCpuMilliseconds();
        uint64_t allocations = AllocationCounter::Count();
        uint64_t driverAllocations = AllocationCounter::DriverCount();
        // Frame 0 has no earlier end to measure from, so it just sets the starting figures: 100
        // frames give 99 records, and the cost of starting up stays out of them.
        if (frame > 0) {
            double real = std::chrono::duration<double, std::milli>(now - lastFrameEnd).count();
            DrawCounts draws = platform->LastDrawCounts();
            // A headless frame lasts what it simulates, so its trace stays the same run to run.
            double interval = options.headless ? seconds * 1000.0 : real;
            stats.Record({frame, cpu - lastCpu, interval, draws.drawCalls, draws.triangles,
                          allocations - lastAllocations, driverAllocations - lastDriverAllocations});
        }
        lastFrameEnd = now;
        lastCpu = cpu;
        lastAllocations = allocations;
        lastDriverAllocations = driverAllocations;
    }

    // Returns the exit code of the run: 0 when the file was written, 1 when not. The reason is
    // "screenshot" either way.
    int Screenshot() {
        std::string error;
        stopReason = "screenshot";
        if (platform->SaveScreenshot(options.screenshotFile, error)) return 0;
        std::fprintf(stderr, "drizzle: screenshot failed: %s\n", error.c_str());
        return 1;
    }

    // Pointer events and clicks are queued for the engine to read, while pause and resume are sent
    // on the spot. Their trace event is written first, so whatever components log in answer
    // follows it.
    void DeliverReplay() {
        for (const ReplayEvent& e : replay.EventsAt(frame)) {
            switch (e.type) {
                case ReplayEvent::Type::Down:
                    Input::QueuePointer({PointerEventType::Down, e.pointerId, e.position});
                    break;
                case ReplayEvent::Type::Move:
                    Input::QueuePointer({PointerEventType::Move, e.pointerId, e.position});
                    break;
                case ReplayEvent::Type::Up:
                    Input::QueuePointer({PointerEventType::Up, e.pointerId, e.position});
                    break;
                case ReplayEvent::Type::Click:
                    Input::QueueClick(e.target);
                    break;
                case ReplayEvent::Type::Pause:
                    Trace::Emit("app_pause", {{"paused", true}});
                    engine->SendApplicationPause(true);
                    break;
                case ReplayEvent::Type::Resume:
                    Trace::Emit("app_pause", {{"paused", false}});
                    engine->SendApplicationPause(false);
                    break;
            }
        }
    }

    // Writes the summary as the last event of the trace. The figures are read before the
    // statistics close, and the log sink is removed before the trace it writes to is closed.
    void Finish() {
        nlohmann::json summary = {{"frames", frame},
                                  {"reason", stopReason},
                                  {"platform", platform->Name()},
                                  {"seed", options.seed}};
        // Rounds to two decimals: 59.9476 becomes 59.95.
        auto hundredths = [](double v) { return std::round(v * 100.0) / 100.0; };
        summary["fps"] = hundredths(stats.Fps());
        summary["p50_ms"] = stats.IntervalPercentile(0.5);
        summary["p99_ms"] = stats.IntervalPercentile(0.99);
        stats.Close();
        if (hooks.summary) hooks.summary(summary);
        // Set after the hook, so the hook cannot replace the counts, and before the summary is
        // emitted, so they cover the events up to it.
        summary["events"] = Trace::Counts();
        Trace::Emit("summary", summary);
        Log::RemoveSink(traceSink);
        Trace::Close();
    }

    // Copies: in a browser the run outlives the call that started it.
    RunOptions options;
    AppHooks hooks;
    std::unique_ptr<Platform> platform;
    // Declared after `platform`, so on the paths that skip Close the engine is destroyed first,
    // while the platform still exists.
    std::unique_ptr<Engine> engine;
    int exitCode = 0;
    InputReplay replay;
    FrameStatsRecorder stats;
    std::chrono::steady_clock::time_point lastFrameEnd;
    double lastCpu = 0;
    uint64_t lastAllocations = 0;
    uint64_t lastDriverAllocations = 0;
    uint64_t frame = 0;
    std::string stopReason = "frames";
    int traceSink = 0;
    fs::path temporaryDataDir;
};

}  // namespace

int RunApp(const RunOptions& options, const AppHooks& hooks) {
    // Help needs neither assets nor a platform, so it is answered before a Run is made.
    if (options.help) {
        std::fputs(RunOptionsHelp(), stdout);
        return 0;
    }
    // On the heap: in a browser Execute leaves its callers' stack for good (see
    // Platform::RunFrames) and the page's animation frame runs the frames on.
    auto run = std::make_unique<Run>(options, hooks);
    return run->Execute();
}

// Parses the arguments after the program name and, where no display is found, turns a windowed run
// into a headless one. Bad arguments return 2 before anything is opened.
int RunApp(int argc, char** argv, const AppHooks& hooks) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseRunOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "drizzle: %s\n", parsed.error.c_str());
        return 2;
    }
    RunOptions& options = parsed.options;
    if (!options.help && !options.headless && !HasDisplay()) {
        // A picture was asked for and a headless run would not give it, so this stops with an
        // error instead of falling back.
        if (!options.screenshotFile.empty()) {
            std::fprintf(stderr, "drizzle: --screenshot needs a display (none is set; try xvfb-run)\n");
            return 2;
        }
        // SDL would fall back to an invisible window that runs for ever. Without a display the bot
        // plays, so the run still shows the game being played.
        if (hooks.autoplayFrame) options.autoplay = true;
        std::fprintf(stderr,
                     "drizzle: no display found; running the game headless%s for %llu frames instead\n",
                     options.autoplay ? " with the autoplay bot" : "",
                     static_cast<unsigned long long>(options.frames.value_or(DEFAULT_HEADLESS_FRAMES)));
        options.headless = true;
        // A headless run has no window to close, so it needs an end of its own. A frame or level
        // count the caller gave is kept, and the default applies when there is neither.
        if (!options.frames && !options.levels) options.frames = DEFAULT_HEADLESS_FRAMES;
        if (options.traceFile.empty()) options.traceFile = "-";
    }
    return RunApp(options, hooks);
}

}  // namespace engine
