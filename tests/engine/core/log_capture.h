// Records what the engine logs while a test runs, with the console echo off.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class LogCapture {
public:
    LogCapture() {
        Log::SetConsoleEnabled(false);
        // The sink holds a pointer to this object, which is why copying is deleted and the object
        // must stay where it was built.
        sink = Log::AddSink([this](const LogLine& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        // Unhooked before the members die, so no later log line is written into a destroyed
        // vector.
        Log::RemoveSink(sink);
        Log::SetConsoleEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Messages(LogLevel level) const {
        std::vector<std::string> messages;
        for (const LogLine& line : lines) {
            if (line.level == level) messages.push_back(line.message);
        }
        return messages;
    }
    std::vector<std::string> Warnings() const { return Messages(LogLevel::Warning); }

    // In order of arrival, with the levels mixed.
    std::vector<LogLine> lines;

private:
    int sink = 0;
};

}  // namespace engine
