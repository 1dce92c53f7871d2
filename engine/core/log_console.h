// The in-game console: the latest lines of the engine's log, oldest first, for a developer screen,
// and a notification once a frame when lines arrived. The engine keeps one for its whole life
// (Engine::Console()); there is no command shell, nothing reads typed commands.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

struct ConsoleEntry {
    std::string message;  // the tag and the message, as the log shows them
    LogLevel level = LogLevel::Info;
};

// Bounded: once `Capacity()` lines are kept, each new line replaces the oldest and reuses its
// entry's storage. Between lines it does nothing, so frames that log nothing cost nothing.
// Listeners are told from the frame loop (NotifyChanged), never from inside a log call, so a
// listener may touch the screen it draws on, and may log itself without looping.
class LogConsole {
public:
    static constexpr size_t DEFAULT_CAPACITY = 200;

    explicit LogConsole(size_t capacity = DEFAULT_CAPACITY);
    ~LogConsole();
    LogConsole(const LogConsole&) = delete;
    LogConsole& operator=(const LogConsole&) = delete;

    // Starts and stops taking the engine log's lines.
    void Attach();
    void Detach();

    void Add(LogLevel level, std::string_view tag, std::string_view message);
    void Clear();
    size_t Count() const { return count; }
    size_t Capacity() const { return entries.size(); }
    // 0 is the oldest line kept.
    const ConsoleEntry& At(size_t index) const;

    // `changed` runs at the next NotifyChanged after lines were added or cleared.
    int Subscribe(std::function<void()> changed);
    void Unsubscribe(int id);
    // Runs the listeners when something changed since the last call.
    void NotifyChanged();

private:
    struct Listener {
        int id = 0;
        std::function<void()> changed;
        bool removed = false;  // unsubscribed during a notification, possibly by itself
    };

    std::vector<ConsoleEntry> entries;  // a ring; `first` is the oldest
    size_t first = 0;
    size_t count = 0;
    bool dirty = false;
    bool notifying = false;
    std::vector<Listener> listeners;
    std::vector<Listener> joining;  // subscribed during a notification
    int nextId = 1;
    int sinkId = 0;
};

}  // namespace engine
