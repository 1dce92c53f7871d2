#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;

}  // namespace

// Seeding follows the reference pcg32_srandom_r, so the published test vectors apply.
RandomStream::RandomStream(std::uint64_t seed, std::uint64_t stream) {
    current.state = 0;
    current.increment = (stream << 1u) | 1u;
    NextUInt();
    current.state += seed;
    NextUInt();
}

std::uint32_t RandomStream::NextUInt() {
    std::uint64_t old = current.state;
    current.state = old * MULTIPLIER + current.increment;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

// Rejects the few low outputs that would make some residues more likely than others.
std::uint32_t RandomStream::NextBelow(std::uint32_t bound) {
    if (bound == 0) return 0;
    std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        std::uint32_t r = NextUInt();
        if (r >= threshold) return r % bound;
    }
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span of any two ints fits in 32 unsigned bits; the wrap-around sum lands back in range.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::uint32_t>(min) + NextBelow(span));
}

float RandomStream::Value() {
    // Dividing by 2^32 - 1 (not 2^32) makes 1.0 reachable, as the inclusive contract says.
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float RandomStream::Range(float min, float maxInclusive) {
    float t = Value();
    // fma rounds once by definition, so the result does not depend on whether a compiler would
    // have contracted a multiply-add; the clamp absorbs that last rounding at the upper end.
    float r = std::fma(maxInclusive - min, t, min);
    return std::clamp(r, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

Vec3 RandomStream::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Explicit fma so the accept test rounds the same with or without FMA hardware.
        if (std::fma(p.x, p.x, std::fma(p.y, p.y, p.z * p.z)) <= 1.0f) return p;
    }
}

void RandomStream::SetState(const RandomState& state) {
    current = state;
    current.increment |= 1u;
}

RandomStream& Random::Global() {
    static RandomStream global;
    return global;
}

void Random::InitState(std::uint64_t seed) {
    Global() = RandomStream(seed);
}
int Random::Range(int min, int maxExclusive) {
    return Global().Range(min, maxExclusive);
}
float Random::Range(float min, float maxInclusive) {
    return Global().Range(min, maxInclusive);
}
float Random::Value() {
    return Global().Value();
}
Vec3 Random::InsideUnitSphere() {
    return Global().InsideUnitSphere();
}
RandomState Random::State() {
    return Global().State();
}
void Random::SetState(const RandomState& state) {
    Global().SetState(state);
}

}  // namespace engine
