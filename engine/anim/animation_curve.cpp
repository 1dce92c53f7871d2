#include "engine/anim/animation_curve.h"

#include <algorithm>

namespace engine {

AnimValue AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; keys with equal times make a jump, taken at the later key.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    auto prev = next - 1;
    if (interpolation == CurveInterpolation::Step) return prev->value;
    float span = next->time - prev->time;
    float t = span > 0 ? (time - prev->time) / span : 1.0f;
    if (interpolation == CurveInterpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    return AnimValue::Lerp(prev->value, next->value, t);
}

}  // namespace engine
