// drizzle: the game in a window, or headless for tests and demos.
#include "engine/app/app_runner.h"
#include "engine/backend/sdl/window_platform.h"
#include "game/app/type_registration.h"
#include "game/core/game.h"
#include "game/platform/game_application.h"
#include "game/playtest/autoplay_bot.h"
#include "game/playtest/level_checker.h"

// Fills in the hooks through which the engine's generic runner reaches the game, then hands
// control to RunApp, whose result is the exit code. The hooks cover type registration, the config
// override, autoplay, level checks, the stop condition, the summary and the window.
int main(int argc, char** argv) {
    engine::AppHooks hooks;
    hooks.registerTypes = [] { drizzle_app::RegisterAllTypes(); };
    hooks.beforeFirstScene = [](const engine::RunOptions& options) {
        Quillo::GameApplication::SetConfigFileOverride(options.configFile);
    };
    // Static, so the lambda below can use it without a capture and its state lasts from frame to
    // frame.
    static Drizzle::AutoplayBot bot;
    hooks.autoplayFrame = [](uint64_t frame) { bot.Frame(frame); };
    hooks.checkLevels = [](const engine::RunOptions&) { return Drizzle::RunLevelCheck(); };
    hooks.stopReason = [](const engine::RunOptions& options) -> std::optional<std::string> {
        // With a limit of 3 the run stops once three results are counted; without a limit this
        // hook never stops it.
        if (options.levels && Game::LevelResultCount() >= *options.levels) return "levels";
        return std::nullopt;
    };
    hooks.summary = [](nlohmann::json& summary) { summary["levels"] = Game::LevelResultCount(); };
    hooks.createWindow = [](const engine::RunOptions& options, std::string& error) {
        engine::WindowPlatformSettings settings;
        // A replay or a screenshot steps exactly as a headless run does, so the results agree.
        settings.fixedStep = !options.inputFile.empty() || !options.screenshotFile.empty();
        settings.renderer.samples = options.msaa;
        return engine::CreateWindowPlatform(settings, error);
    };
    return engine::RunApp(argc, argv, hooks);
}
