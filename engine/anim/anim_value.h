// The value an animation curve or a tween writes: up to four floats, read as the property's kind.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/core/math.h"

namespace engine {

enum class AnimValueKind { Float, Vec2, Vec3, Color, Bool };

// Bit i selects float i (x/r, y/g, z/b, w/a).
using ChannelMask = uint8_t;
constexpr ChannelMask ALL_CHANNELS = 0xF;
constexpr ChannelMask ChannelBit(int channel) {
    return static_cast<ChannelMask>(1u << channel);
}

constexpr int ChannelCount(AnimValueKind kind) {
    switch (kind) {
        case AnimValueKind::Vec2:
            return 2;
        case AnimValueKind::Vec3:
            return 3;
        case AnimValueKind::Color:
            return 4;
        default:
            return 1;
    }
}

const char* KindName(AnimValueKind kind);

struct AnimValue {
    std::array<float, 4> v{};

    static AnimValue Of(float f) { return {{f, 0, 0, 0}}; }
    static AnimValue Of(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
    static AnimValue Of(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
    static AnimValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static AnimValue Of(bool b) { return {{b ? 1.0f : 0.0f, 0, 0, 0}}; }

    // Any value type of KindOf, numbers of every width included.
    template <class V>
    static AnimValue From(const V& value) {
        if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
            return Of(static_cast<float>(value));
        } else {
            return Of(value);
        }
    }

    template <class V>
    V As() const {
        if constexpr (std::is_same_v<V, bool>) {
            return v[0] >= 0.5f;
        } else if constexpr (std::is_same_v<V, Vec2>) {
            return {v[0], v[1]};
        } else if constexpr (std::is_same_v<V, Vec3>) {
            return {v[0], v[1], v[2]};
        } else if constexpr (std::is_same_v<V, Color>) {
            return {v[0], v[1], v[2], v[3]};
        } else {
            static_assert(std::is_arithmetic_v<V>, "animated values are numbers, Vec2, Vec3, Color or bool");
            if constexpr (std::is_integral_v<V>)
                return static_cast<V>(std::lround(v[0]));
            else
                return static_cast<V>(v[0]);
        }
    }

    // t = 1 gives `to` exactly, whatever rounding the blend would make; t may overshoot.
    static AnimValue Lerp(const AnimValue& from, const AnimValue& to, float t);
    // `base` with the channels of `mask` taken from `over`.
    static AnimValue Merge(const AnimValue& base, const AnimValue& over, ChannelMask mask);

    bool operator==(const AnimValue&) const = default;
};

// The kind a C++ value type maps to.
template <class V>
constexpr AnimValueKind KindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return AnimValueKind::Bool;
    else if constexpr (std::is_same_v<V, Vec2>)
        return AnimValueKind::Vec2;
    else if constexpr (std::is_same_v<V, Vec3>)
        return AnimValueKind::Vec3;
    else if constexpr (std::is_same_v<V, Color>)
        return AnimValueKind::Color;
    else {
        static_assert(std::is_arithmetic_v<V>, "animated values are numbers, Vec2, Vec3, Color or bool");
        return AnimValueKind::Float;
    }
}

}  // namespace engine
