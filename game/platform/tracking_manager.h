// Analytics of our offline service layer: events appended to a JSON Lines file in the data folder.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/platform/singletons.h"

namespace Quillo {

// Each event is one line {"time", "frame", "event", ...fields} of <data dir>/tracking.jsonl, and
// each call a `service` trace event. A file that cannot be written is reported once per run and
// the events still reach the trace.
class TrackingManager : public SingletonPersistent<TrackingManager> {
public:
    static constexpr const char* FILE_NAME = "tracking.jsonl";

    // The game passes only the name.
    void SendEvent(const std::string& eventName, const std::string& eventValue = {}, int level = -1);
    void TrackLevelEnd(int levelIndex, const std::string& levelName);

    // Appends an event line without tracing a call (the facade's own analytics).
    void Record(const std::string& eventName, const nlohmann::json& fields);

    // The folder of the stored settings unless one was set; empty when neither exists.
    static std::filesystem::path FilePath();
    static void SetDataDirectory(std::filesystem::path dir);
};

}  // namespace Quillo
