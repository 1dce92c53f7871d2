// A recorded stream of player input (JSON Lines), fed to the engine frame by frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ReplayEvent {
    enum class Type { Down, Move, Up, Click, Pause, Resume };
    uint64_t frame = 0;
    Type type = Type::Down;
    Vec2 position;  // canvas units, origin top-left
    int pointerId = 0;
    std::string target;  // object path of a click
};

class InputReplay {
public:
    // Throws std::runtime_error "<file>:<line>: <what>" on the first bad line.
    static InputReplay Load(const std::filesystem::path& file);
    static InputReplay Parse(const std::string& text, const std::string& fileName);

    // The events of frame `frame` (counted from 0), in file order, and any earlier ones not given
    // yet; a view of the replay's own list, so a frame's events cost no allocation.
    std::span<const ReplayEvent> EventsAt(uint64_t frame);
    bool Finished() const { return next >= events.size(); }
    size_t Size() const { return events.size(); }

private:
    std::vector<ReplayEvent> events;  // sorted by frame, stable
    size_t next = 0;
};

}  // namespace engine
