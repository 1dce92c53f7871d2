/*
 * Keeps the state that fuzz targets share across inputs: the log switch, the engine and the
 * scratch folder. Each is set up on the first call and held in a function-local static, because
 * the target is entered again for each input in the same process. The engine is therefore not
 * reset between inputs, and a target has to clean up what it loads.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/app/type_registration.h"

namespace fuzz {

std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void Quiet() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetConsoleEnabled(false);
}

void RequireEngine() {
    static std::unique_ptr<engine::Engine> engine;
    if (engine) return;
    // Comes before the engine is made, so that its start-up is quiet too.
    Quiet();
    std::filesystem::path assets = DRIZZLE_ASSETS_DIR;
    std::filesystem::path generated = DRIZZLE_GENERATED_ASSETS_DIR;
    // The configuration is filled by position, so the values must keep the order of the struct's
    // fields.
    engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{assets, true, {generated / "resources"}, {generated / "streaming"}});
    drizzle_app::RegisterAllTypes();
}

const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        // Memory-backed where there is one: the store syncs its files, and a disk makes that slow.
        std::error_code ec;
        // With an error code the check yields false instead of throwing, which leads to the
        // ordinary temporary folder.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files.
        auto path = base / ("drizzle-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDir(), ignored);
        });
        return path;
    }();
    return dir;
}

}  // namespace fuzz
