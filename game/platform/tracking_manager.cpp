/*
 * Appends analytics events to a file, one JSON object a line. SendEvent and TrackLevelEnd trace
 * the call first and then go through Record, which can also be called alone. Record works out the
 * path and opens the file anew for each event, so a changed directory applies from the next one.
 */
#include "game/platform/tracking_manager.h"

#include <fstream>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/platform/logger.h"
#include "game/platform/service_trace.h"
#include "game/platform/utils.h"

namespace Quillo {

namespace {

std::filesystem::path& DataDirectory() {
    static std::filesystem::path dir;
    return dir;
}

void ReportUnwritable(const std::filesystem::path& file) {
    static std::set<std::filesystem::path> reported;
    // Remembered by path, so another directory gets a warning of its own.
    if (!reported.insert(file).second) return;
    Logger::Warning("Tracking events cannot be written to " + file.string() + "; they reach only the trace");
}

}  // namespace

std::filesystem::path TrackingManager::FilePath() {
    if (!DataDirectory().empty()) return DataDirectory() / FILE_NAME;
    std::filesystem::path dir = Utils::PersistentDataPath();
    // Joining an empty folder would give a bare file name and write into the working directory; an
    // empty path makes Record skip the file.
    if (dir.empty()) return {};
    return dir / FILE_NAME;
}

void TrackingManager::SetDataDirectory(std::filesystem::path dir) {
    DataDirectory() = std::move(dir);
}

void TrackingManager::SendEvent(const std::string& eventName, const std::string& eventValue, int level) {
    nlohmann::json fields = {{"eventName", eventName}, {"eventValue", eventValue}, {"level", level}};
    TraceServiceCall("TrackingManager.SendEvent", fields);
    Record(eventName, {{"value", eventValue}, {"level", level}});
}

void TrackingManager::TrackLevelEnd(int levelIndex, const std::string& levelName) {
    TraceServiceCall("TrackingManager.TrackLevelEnd", {{"levelIndex", levelIndex}, {"levelName", levelName}});
    Record("level_end", {{"level", levelIndex}, {"name", levelName}});
}

void TrackingManager::Record(const std::string& eventName, const nlohmann::json& fields) {
    std::filesystem::path file = FilePath();
    if (file.empty()) return;
    // The ordered type keeps time, frame and event at the front of the line; plain json would sort
    // the keys.
    nlohmann::ordered_json line;
    line["time"] = engine::Clock::Now().ToString();
    line["frame"] = engine::Engine::Exists() ? engine::Time::FrameCount() : 0;
    line["event"] = eventName;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // One write of a whole line: a crash leaves at worst a last line cut short, never earlier ones.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    out.flush();
    // This also catches a failed open, which leaves the stream in a failed state.
    if (!out) ReportUnwritable(file);
}

}  // namespace Quillo
