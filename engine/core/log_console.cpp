/*
 * Stores log lines in a fixed ring and tells listeners about changes separately from the logging
 * itself. Adding or clearing only sets a flag; NotifyChanged later checks it and runs the
 * listeners once, however many lines came in. Subscribing and unsubscribing are allowed from
 * inside a listener, because changes to the list are held back until the walk is over.
 */
#include "engine/core/log_console.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

// At least one entry, since the ring's index arithmetic divides by the size.
LogConsole::LogConsole(size_t capacity) : entries(std::max<size_t>(capacity, 1)) {
    // Room for a usual line in every entry, so what a playing level logs allocates nothing.
    constexpr size_t LINE_ROOM = 64;
    for (ConsoleEntry& entry : entries) entry.message.reserve(LINE_ROOM);
}

LogConsole::~LogConsole() {
    Detach();
}

void LogConsole::Attach() {
    // Log ids start at 1, so 0 can mean detached.
    if (sinkId != 0) return;
    // The sink holds this object's address, which is why the destructor has to detach.
    sinkId = Log::AddSink([this](const LogLine& line) { Add(line.level, line.tag, line.message); });
}

void LogConsole::Detach() {
    if (sinkId == 0) return;
    Log::RemoveSink(sinkId);
    sinkId = 0;
}

void LogConsole::Add(LogLevel level, std::string_view tag, std::string_view message) {
    // When the ring is full this is the oldest entry: with capacity 3, first 1 and count 3, the
    // slot is 4 % 3 = 1, and first then moves on to 2.
    size_t slot = (first + count) % entries.size();
    if (count == entries.size()) {
        first = (first + 1) % entries.size();
    } else {
        ++count;
    }
    ConsoleEntry& entry = entries[slot];
    entry.level = level;
    entry.message.assign(tag);
    if (!tag.empty()) entry.message.push_back(' ');
    entry.message.append(message);
    dirty = true;
}

void LogConsole::Clear() {
    first = 0;
    count = 0;
    dirty = true;
}

const ConsoleEntry& LogConsole::At(size_t index) const {
    if (index >= count)
        throw std::out_of_range("console line " + std::to_string(index) + " of " + std::to_string(count));
    return entries[(first + index) % entries.size()];
}

int LogConsole::Subscribe(std::function<void()> changed) {
    const int id = nextId++;
    // Not into the list being walked: the listener that subscribes is running from it.
    (notifying ? joining : listeners).push_back({id, std::move(changed)});
    return id;
}

void LogConsole::Unsubscribe(int id) {
    const auto matches = [id](const Listener& l) { return l.id == id; };
    std::erase_if(joining, matches);
    auto found = std::find_if(listeners.begin(), listeners.end(), matches);
    if (found == listeners.end()) return;
    if (notifying) {
        found->removed = true;  // not destroyed: it may be the one running
    } else {
        listeners.erase(found);
    }
}

void LogConsole::NotifyChanged() {
    if (!dirty || notifying) return;
    // Cleared before the listeners run, so a line logged by one of them sets it again and is
    // reported at the next call.
    dirty = false;
    notifying = true;
    for (Listener& listener : listeners) {
        if (!listener.removed && listener.changed) listener.changed();
    }
    notifying = false;
    std::erase_if(listeners, [](const Listener& l) { return l.removed; });
    for (Listener& joined : joining) listeners.push_back(std::move(joined));
    joining.clear();
}

}  // namespace engine
