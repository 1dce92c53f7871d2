#include "engine/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/snapshot.h"

namespace engine {
namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
    bool writing = false;  // a sink that logs must not recurse forever
};

// Never destroyed: an engine held in a static may remove its sink during the exit's destructors,
// after a destructible state here would already be gone.
LogState& State() {
    static LogState& state = *new LogState;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Important:
            return "important";
    }
    return "info";
}

void Log::Info(std::string_view message, std::string_view tag) {
    Write(LogLevel::Info, message, tag);
}
void Log::Warning(std::string_view message, std::string_view tag) {
    Write(LogLevel::Warning, message, tag);
}
void Log::Error(std::string_view message, std::string_view tag) {
    Write(LogLevel::Error, message, tag);
}
void Log::Important(std::string_view message, std::string_view tag) {
    Write(LogLevel::Important, message, tag);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view tag) {
    LogState& state = State();
    if (state.console) {
        FILE* out = stderr;  // standard output may carry the trace
        const char* name = LogLevelName(level);
        const auto messageLength = static_cast<int>(message.size());
        if (tag.empty()) {
            std::fprintf(out, "[%s] %.*s\n", name, messageLength, message.data());
        } else {
            std::fprintf(out, "[%s] %.*s %.*s\n", name, static_cast<int>(tag.size()), tag.data(),
                         messageLength, message.data());
        }
    }
    if (state.writing) return;
    state.writing = true;
    // Kept from line to line, so logging while a level plays reuses the text's storage.
    static thread_local LogLine line;
    line.level = level;
    line.tag.assign(tag);
    line.message.assign(message);
    // A copy, so a sink may add or remove sinks while being called.
    for (const SinkEntry& entry : Snapshot<SinkEntry>(state.sinks)) entry.sink(line);
    state.writing = false;
}

int Log::AddSink(LogSink sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
bool Log::ConsoleEnabled() {
    return State().console;
}

}  // namespace engine
