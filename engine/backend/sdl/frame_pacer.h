// Holds the main loop to the target frame rate and measures the real time of each frame.
#pragma once

#include <chrono>

namespace engine {

// Frames are due on a fixed grid of 1/rate seconds. A frame that ends early sleeps to its slot;
// one that ends late starts the grid again from now instead of rushing the next frames to catch
// up (which would play a hitch back as a burst). With vsync on, the swap already waits and the
// pacer mostly finds itself on time.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // The longest frame the game is told about; a stall (a dragged window, a breakpoint) must
    // not throw the simulation a huge step.
    static constexpr float MAX_FRAME_SECONDS = 0.1f;

    // Waits for the next slot at `framesPerSecond` (0 or less: no wait) and returns the real
    // seconds since the previous call, at most MAX_FRAME_SECONDS; 1/rate on the first call.
    float Next(int framesPerSecond);

    // The slot after `previousDue` for a call at `now`: the next grid point, or `now` when that
    // point has already passed.
    static Clock::time_point NextDue(Clock::time_point previousDue, Clock::time_point now,
                                     Clock::duration period);

private:
    bool started = false;
    Clock::time_point last;
    Clock::time_point due;
};

}  // namespace engine
