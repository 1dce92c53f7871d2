/*
 * Moves a rectangle along two eased legs, one step per frame. Both legs take their progress from
 * Advance and fetch the rectangle again each frame, since it may go away while the routine waits.
 */
#include "game/economy/fly_path.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"

namespace economy_detail {

namespace {
float Advance(float t, float duration) {
    // A zero or negative duration ends the leg in a single step instead of dividing by it.
    if (duration <= 0) return 1;
    return std::min(1.0f, t + engine::Time::DeltaTime() / duration);
}
}  // namespace

engine::Routine FlyRoutine(engine::Ref<engine::RectTransform> rect, engine::Vec2 to, float randomDistance,
                           float timer) {
    if (!rect) co_return;
    const engine::Vec2 offset{engine::Random::Range(-randomDistance, randomDistance),
                              engine::Random::Range(-randomDistance, randomDistance)};
    const float burstTime = timer / 3;
    const engine::Vec2 p0 = rect->anchoredPosition;
    for (float t = 0; t < 1;) {
        t = Advance(t, burstTime);
        const float u = t - 1;
        // u runs from -1 to 0, so at t = 0.5 the factor is 1 - 0.125 = 0.875: most of the burst
        // happens early.
        if (engine::RectTransform* live = rect.Get()) live->anchoredPosition = p0 + offset * (1 + u * u * u);
        co_await engine::WaitEndOfFrame{};
    }
    if (!rect) co_return;
    const engine::Vec2 p1 = rect->anchoredPosition;
    // With a timer of 0.9 the burst takes 0.3 seconds and the homing 0.6.
    const float homingTime = timer - burstTime;
    for (float t = 0; t < 1;) {
        t = Advance(t, homingTime);
        if (engine::RectTransform* live = rect.Get()) live->anchoredPosition = p1 + (to - p1) * (t * t * t);
        co_await engine::WaitEndOfFrame{};
    }
}

}  // namespace economy_detail
