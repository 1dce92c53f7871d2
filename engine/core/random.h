// Deterministic random numbers. The algorithm is PCG32 (O'Neill's PCG-XSH-RR: 64-bit LCG state,
// 32-bit output), written out here so a seed gives the same sequence on every compiler, standard
// library and platform; std::uniform_*_distribution is implementation-defined and is not used.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// The generator's full state; save and restore it to replay a stretch of draws.
struct RandomState {
    std::uint64_t state = 0;
    std::uint64_t increment = 0;  // always odd; selects one of 2^63 independent streams
    bool operator==(const RandomState&) const = default;
};

// One local stream of numbers. Same seed and stream, same sequence.
class RandomStream {
public:
    static constexpr std::uint64_t DEFAULT_STREAM = 0xda3e39cb94b95bdbULL;

    explicit RandomStream(std::uint64_t seed = 0, std::uint64_t stream = DEFAULT_STREAM);

    // The raw 32-bit output; every other draw is built from it.
    std::uint32_t NextUInt();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint32_t NextBelow(std::uint32_t bound);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float between min and max, both included (in either order).
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform point inside the unit sphere (by rejection, so the draw count varies).
    Vec3 InsideUnitSphere();

    RandomState State() const { return current; }
    void SetState(const RandomState& state);

private:
    RandomState current;
};

// The process-wide generator that game code draws from. It starts as RandomStream(0); the
// application seeds it once at start (headless runs from --seed, so they are reproducible).
// Main thread only.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int min, int maxExclusive);
    static float Range(float min, float maxInclusive);
    static float Value();
    static Vec3 InsideUnitSphere();
    static RandomState State();
    static void SetState(const RandomState& state);
    // The global stream itself, for callers that take a RandomStream&.
    static RandomStream& Global();
};

}  // namespace engine
