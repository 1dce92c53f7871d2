// The drizzle main loop: options, engine, stored settings, replay, trace and the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/run_options.h"
#include "engine/core/platform.h"

namespace engine {

// What the game adds to the generic loop.
struct AppHooks {
    // Registers the game's component and asset types.
    std::function<void()> registerTypes;
    // After the engine exists and settings are open, before the first scene loads.
    std::function<void(const RunOptions&)> beforeFirstScene;
    // Once per frame before the engine runs it, when --autoplay is on.
    std::function<void(uint64_t frame)> autoplayFrame;
    // With --check-levels, runs instead of the frame loop once the engine exists; its result is the
    // exit code.
    std::function<int(const RunOptions&)> checkLevels;
    // A reason to stop ("levels"), or none to go on.
    std::function<std::optional<std::string>(const RunOptions&)> stopReason;
    // Fields the game adds to the closing summary.
    std::function<void(nlohmann::json& summary)> summary;
    // The window platform; absent in a build without one.
    std::function<std::unique_ptr<Platform>(const RunOptions&, std::string& error)> createWindow;
};

// Returns the process exit code: 0 for a run that ended as asked, 2 for bad options or input.
int RunApp(int argc, char** argv, const AppHooks& hooks);
int RunApp(const RunOptions& options, const AppHooks& hooks);

}  // namespace engine
