/*
 * Turns a target rate into a sleep followed by a measured frame time. The first call only starts
 * the clock and reports a nominal frame.
 */
#include "engine/backend/sdl/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point previousDue, Clock::time_point now,
                                                  Clock::duration period) {
    // At 50 frames a second the period is 20 ms. With the last slot at 100 ms, a call at 110 waits
    // for 120, while one at 130 gets 130 and the slot after that is 150.
    Clock::time_point next = previousDue + period;
    return next < now ? now : next;
}

float FramePacer::Next(int framesPerSecond) {
    Clock::duration period = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(1.0 / framesPerSecond))
                                                 : Clock::duration::zero();
    Clock::time_point now = Clock::now();
    if (!started) {
        started = true;
        last = now;
        due = now;
        return framesPerSecond > 0 ? 1.0f / static_cast<float>(framesPerSecond) : 1.0f / 60.0f;
    }
    if (period > Clock::duration::zero()) {
        due = NextDue(due, now, period);
        std::this_thread::sleep_until(due);
        // Read again after the sleep, so that the wait counts towards this frame's time.
        now = Clock::now();
    }
    float seconds = std::chrono::duration<float>(now - last).count();
    last = now;
    return std::clamp(seconds, 0.0f, MAX_FRAME_SECONDS);
}

}  // namespace engine
