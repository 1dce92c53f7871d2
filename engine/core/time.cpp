/*
 * Reads and adjusts the clock of the current engine, which every call here looks up afresh through
 * Engine::Get(). During a fixed step the scaled delta and scaled time switch to the fixed clock,
 * while the unscaled values stay on the frame's clock.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {
TimeState& State() {
    return Engine::Get().Clock();
}
}  // namespace

float Time::DeltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::TimeSinceStart() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the fixed step above zero: 0 or a negative value becomes 0.0001.
    State().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.0f);
}
uint64_t Time::FrameCount() {
    return State().frameCount;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}

}  // namespace engine
