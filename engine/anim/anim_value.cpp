/*
 * Blends and merges animation values float by float, whatever their kind, and puts each kind into
 * words.
 */
#include "engine/anim/anim_value.h"

namespace engine {

const char* KindName(AnimValueKind kind) {
    switch (kind) {
        case AnimValueKind::Float:
            return "a number";
        case AnimValueKind::Vec2:
            return "a list of 2 numbers";
        case AnimValueKind::Vec3:
            return "a list of 3 numbers";
        case AnimValueKind::Color:
            return "a colour";
        case AnimValueKind::Bool:
            return "true or false";
    }
    return "a value";
}

AnimValue AnimValue::Lerp(const AnimValue& from, const AnimValue& to, float t) {
    // From 1e8 to 1 the float difference rounds to -1e8, so the formula below would end at 0
    // instead of 1.
    if (t == 1.0f) return to;
    AnimValue out;
    for (size_t i = 0; i < out.v.size(); ++i) out.v[i] = from.v[i] + (to.v[i] - from.v[i]) * t;
    return out;
}

AnimValue AnimValue::Merge(const AnimValue& base, const AnimValue& over, ChannelMask mask) {
    AnimValue out = base;
    // Mask 0b0101 takes floats 0 and 2 from `over` and keeps 1 and 3 of `base`.
    for (int i = 0; i < 4; ++i)
        if (mask & ChannelBit(i)) out.v[static_cast<size_t>(i)] = over.v[static_cast<size_t>(i)];
    return out;
}

}  // namespace engine
