// Frame clocks. Scaled time follows the time scale; unscaled (real) time does not.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float DEFAULT_FIXED_DELTA = 0.02f;
    // Longest scaled step one frame may take, so a stall does not run physics for ever.
    static constexpr float MAX_DELTA = 1.0f / 3.0f;

    static float DeltaTime();  // scaled; the fixed step inside FixedUpdate
    static float UnscaledDeltaTime();
    static double TimeSinceStart();  // scaled seconds since the engine started
    static double UnscaledTime();    // real seconds since the engine started
    static double RealtimeSinceStartup() { return UnscaledTime(); }
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static bool InFixedStep();
};

// The clock values of one engine; Time reads those of the current engine.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = Time::DEFAULT_FIXED_DELTA;
    float timeScale = 1;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;  // inside Engine::RunFrame
};

}  // namespace engine
