// The engine's log: every line goes to the registered sinks (console, trace, the debug view).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Important };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string tag;  // bracketed subsystem tag such as "[Quillo]", or empty
    std::string message;
};

using LogSink = std::function<void(const LogLine&)>;

class Log {
public:
    static void Info(std::string_view message, std::string_view tag = {});
    static void Warning(std::string_view message, std::string_view tag = {});
    static void Error(std::string_view message, std::string_view tag = {});
    static void Important(std::string_view message, std::string_view tag = {});
    static void Write(LogLevel level, std::string_view message, std::string_view tag = {});

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(LogSink sink);
    static void RemoveSink(int id);
    // Console echo; on by default, off in tests that assert on output.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

}  // namespace engine
