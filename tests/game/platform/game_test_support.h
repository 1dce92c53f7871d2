// A fresh engine per test over a test assets folder, with its own stored settings, trace file and
// log capture; shared by the game's test folders.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/stored_settings.h"
#include "engine/core/trace.h"
#include "game/platform/game_application.h"
#include "game/platform/logger.h"
#include "game/platform/platform_types.h"
#include "game/platform/tracking_manager.h"
#include "tests/engine/core/log_capture.h"

namespace game_test {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    // The name joins the process id with a counter, so test programs running side by side and
    // several folders made in one process stay apart.
    TempDir() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("drizzle-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process may have had the same id and left its folder behind; its files must
        // not leak into this test.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // The overload taking an error_code is used because an exception leaving a destructor would
    // end the whole test program.
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

struct EngineOptions {
    std::filesystem::path assetsDir = DRIZZLE_TEST_DATA_DIR;
    std::vector<std::filesystem::path> extraResourcesDirs;
};

class GameTest : public ::testing::Test {
protected:
    // The process-wide state is reset before the engine is built, as an earlier test in the same
    // process may have changed it.
    explicit GameTest(EngineOptions options = {}) {
        engine::Application::ResetDefaults();
        // A fixed start moment lets tests compare time stamps as literal text.
        engine::Clock::SetSimulated(engine::DateTime::FromCivil(2026, 6, 1, 10, 0, 0));
        engine::Random::InitState(1);
        Quillo::Logger::EnableLog = true;
        Quillo::GameApplication::SetPlatformImplementation(nullptr);
        // Empty values drop an override that a previous test may have set.
        Quillo::GameApplication::SetConfigFileOverride({});
        Quillo::TrackingManager::SetDataDirectory({});
        engine::StoredSettings::Current().Open(data.path / "store");
        traceFile = data.path / "trace.jsonl";
        EXPECT_TRUE(engine::Trace::Open(traceFile.string()));
        engine::EngineConfig config{options.assetsDir, true, options.extraResourcesDirs, {}};
        engine = std::make_unique<engine::Engine>(config);
        Quillo::RegisterPlatformTypes();
    }
    ~GameTest() override {
        // The engine goes first, while the trace and the store are still open for whatever is torn
        // down with it. The temporary folder goes last, with the members, after this body has
        // closed the files in it.
        engine.reset();
        engine::Trace::Close();
        engine::StoredSettings::Current().Close();
        engine::Clock::UseRealTime();
        Quillo::GameApplication::SetPlatformImplementation(nullptr);
    }

    // Each frame lasts a sixtieth of a second, so 60 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }

    // The trace events of one kind (every kind for an empty name) written since the last call.
    std::vector<nlohmann::json> TakeTrace(std::string_view event = {}) {
        // The trace is closed so that the file is complete when read, and opened again below to
        // start afresh. Events of other kinds are dropped as well: after TakeTrace("service") the
        // water events of that stretch are gone. To look at several kinds, take all of them once
        // and split them with OfKind.
        engine::Trace::Close();
        std::vector<nlohmann::json> events;
        std::ifstream in(traceFile);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json e = nlohmann::json::parse(line);
            if (event.empty() || e["ev"] == event) events.push_back(std::move(e));
        }
        EXPECT_TRUE(engine::Trace::Open(traceFile.string()));
        return events;
    }
    static std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& events,
                                              std::string_view event) {
        std::vector<nlohmann::json> kept;
        for (const auto& e : events) {
            if (e["ev"] == event) kept.push_back(e);
        }
        return kept;
    }
    // The `call` of every service event since the last TakeTrace.
    std::vector<std::string> TakeServiceCalls() {
        std::vector<std::string> calls;
        for (const auto& e : TakeTrace("service")) calls.push_back(e["call"].get<std::string>());
        return calls;
    }

    // Level, text and tag must match on the same line. The text may stand anywhere in the message,
    // while a given tag must match whole.
    bool Logged(engine::LogLevel level, std::string_view text, std::string_view tag = {}) const {
        for (const engine::LogLine& line : log.lines) {
            if (line.level != level || line.message.find(text) == std::string::npos) continue;
            if (tag.empty() || line.tag == tag) return true;
        }
        return false;
    }

    // Declared first and so destroyed last, after the engine and the log capture.
    TempDir data;
    engine::LogCapture log;
    std::filesystem::path traceFile;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace game_test
