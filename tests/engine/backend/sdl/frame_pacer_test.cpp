// When the next frame is due.
#include <gtest/gtest.h>

#include "engine/backend/sdl/frame_pacer.h"

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// NextDue is given both times, so no real clock is involved. With a period of 16, a frame due at
// 16 and asked for at 20 is followed by 32, not 36; asked for at 40 after one due at 0, the slot
// at 16 has passed and the answer is 40.
TEST(FramePacerTest, FramesFallOnAGridThatRestartsAfterALateFrame) {
    const Clock::time_point t0{};
    const milliseconds period(16);
    struct Case {
        const char* what;
        int previousDue, now, expected;  // milliseconds after t0
    };
    const Case cases[] = {
        {"early: the next grid point", 0, 5, 16},
        {"just on time", 0, 16, 16},
        {"late: now, not a catch-up burst", 0, 40, 40},
        {"keeps the grid, not the call time", 16, 20, 32},
    };
    for (const Case& c : cases) {
        Clock::time_point due =
            FramePacer::NextDue(t0 + milliseconds(c.previousDue), t0 + milliseconds(c.now), period);
        EXPECT_EQ(due, t0 + milliseconds(c.expected)) << c.what;
    }
}

// A pacer's first call has no earlier frame to measure from and gives 1/60 s, even at rate 0. The
// second call is measured, so only its upper bound can be checked.
TEST(FramePacerTest, FirstFrameIsOneSlotAndLongStallsAreCapped) {
    FramePacer pacer;
    EXPECT_FLOAT_EQ(pacer.Next(60), 1.0f / 60.0f);
    FramePacer unpaced;
    EXPECT_FLOAT_EQ(unpaced.Next(0), 1.0f / 60.0f);
    EXPECT_LE(unpaced.Next(0), FramePacer::MAX_FRAME_SECONDS);
}

}  // namespace
}  // namespace engine
