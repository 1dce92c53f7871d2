// SDL mouse and finger events to the engine's pointer events, in canvas units.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace engine {

// The left mouse button and each finger are pointers. A pointer takes the lowest id no other
// pressed pointer holds, so one finger or the mouse is always pointer 0, as in a replay.
// Moves are reported only while pressed (a replay's "move" is a drag). Mouse events SDL makes up
// from touches are skipped, since the finger events already carry them.
class PointerTranslator {
public:
    // `windowSize` is in window points (what SDL's mouse coordinates use).
    void SetWindowSize(Vec2 windowSize) { window = windowSize; }
    // The pointer events `event` stands for (none for other events).
    std::vector<PointerInput> Translate(const SDL_Event& event);
    // Ups for every pressed pointer at its last position: focus went away mid-press and the
    // release will never arrive.
    std::vector<PointerInput> ReleaseAll();
    int PressedCount() const { return static_cast<int>(pressed.size()); }

    // A window point (origin top-left) to canvas units, through the screen's mapping.
    Vec2 WindowToCanvas(Vec2 point) const;

private:
    enum class Source { Mouse, Finger };
    struct Pressed {
        Source source = Source::Mouse;
        int64_t sdlId = 0;
        int pointerId = 0;
        Vec2 position;
    };

    Pressed* Find(Source source, int64_t sdlId);
    int FreeId() const;
    std::vector<PointerInput> Down(Source source, int64_t sdlId, Vec2 canvas);
    std::vector<PointerInput> Move(Source source, int64_t sdlId, Vec2 canvas);
    std::vector<PointerInput> Up(Source source, int64_t sdlId, Vec2 canvas);

    Vec2 window{540, 960};
    std::vector<Pressed> pressed;
};

}  // namespace engine
