// JSON Lines record of what happened in a run, one object a line with f, t and ev.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
public:
    // "-" writes to standard output. Returns false (and logs) when the file cannot be opened.
    [[nodiscard]] static bool Open(const std::string& destination);
    static void Close();
    // Hands what was written so far to the file or pipe.
    static void Flush();
    static bool Enabled();
    // Adds "f" (frame) and "t" (scaled game seconds) in front of the fields.
    static void Emit(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());
    // Counts of each event kind written so far, for the closing summary.
    static nlohmann::json Counts();
};

}  // namespace engine
