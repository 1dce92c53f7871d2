// The values of one property over a clip's time, on one object at or below the animated one.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/anim_value.h"

namespace engine {

struct AnimatableProperty;

enum class CurveInterpolation { Linear, Step, Smooth };

struct Keyframe {
    float time = 0;
    AnimValue value;
};

struct AnimationCurve {
    std::string path;  // child path from the animated object ("Body/Tank"); empty: the object
    const AnimatableProperty* property = nullptr;
    int index = 0;                        // element of an indexed property (a blend shape number)
    ChannelMask channels = ALL_CHANNELS;  // the others keep the target's own value
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<Keyframe> keys;  // by time, never empty once loaded

    // Holds the first value before the first key and the last after the last. Smooth eases in
    // and out of every key (flat tangents), so a curve never overshoots its keys.
    AnimValue Evaluate(float time) const;
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace engine
