/*
 * Checks a seeded random stream and the global generator: equal seeds must give equal draws, and
 * each kind of draw must stay within its range. Exact sequences are compared where results have to
 * repeat, and counts or bounds where only the distribution matters. Seeds are fixed throughout, so
 * a statistical check gives the same result on every run.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

TEST(Random, MatchesThePcg32ReferenceSequence) {
    // pcg32_srandom_r(&rng, 42, 54) in the reference implementation's demo.
    RandomStream stream(42, 54);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) EXPECT_EQ(stream.NextUInt(), value);
}

TEST(Random, DerivedDrawsArePinnedAcrossBuilds) {
    // Recorded once; a change here breaks every recorded headless run and replay.
    RandomStream stream(2024);
    // Each draw moves the stream on, so these calls must keep their number and order for the
    // values below to match.
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(stream.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{15, 27, 61, 44, 36, 43, 59, 92}));
    EXPECT_EQ(stream.Value(), 0.0783692896f);
    EXPECT_EQ(stream.Range(-2.0f, 2.0f), 1.79282451f);
}

TEST(Random, GlobalGeneratorReplaysFromItsSeedAndState) {
    // Mixes float and integer draws, since both take from the same state.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) values.push_back(Random::Range(i % 2 == 0 ? 0.0f : -5.0f, 7.0f));
        values.push_back(static_cast<float>(Random::Range(-1000, 1000)));
        return values;
    };
    Random::InitState(7);
    std::vector<float> first = draw();
    Random::InitState(7);
    EXPECT_EQ(draw(), first);
    Random::InitState(8);
    EXPECT_NE(draw(), first);

    // Taken in the middle of a sequence, so restoring it must resume there and not at the seed.
    RandomState saved = Random::State();
    std::vector<float> afterSave = draw();
    Random::SetState(saved);
    EXPECT_EQ(draw(), afterSave);
    // The generator is global, so it is left at a fixed seed for whatever runs next.
    Random::InitState(0);
}

TEST(Random, IntRangeStaysInBoundsAndReachesEveryValue) {
    struct Case {
        int min;
        int maxExclusive;
    };
    const Case cases[] = {{0, 1}, {-3, 3}, {10, 17}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 3, INT_MAX}};
    RandomStream stream(99);
    for (const Case& c : cases) {
        // Widened to 64 bits so that the subtraction cannot overflow, whatever bounds a case has.
        std::vector<bool> seen(static_cast<std::size_t>(static_cast<std::int64_t>(c.maxExclusive) - c.min));
        for (int i = 0; i < 1000; ++i) {
            int v = stream.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen[static_cast<std::size_t>(static_cast<std::int64_t>(v) - c.min)] = true;
        }
        for (bool s : seen) EXPECT_TRUE(s) << "range " << c.min << ".." << c.maxExclusive;
    }
    for (int i = 0; i < 1000; ++i) {
        // This range is 2^32 - 1 values wide, more than an int can count.
        int v = stream.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    // Empty and inverted ranges give min, as the engine's convention has it.
    EXPECT_EQ(stream.Range(5, 5), 5);
    EXPECT_EQ(stream.Range(5, 2), 5);
    EXPECT_EQ(stream.NextBelow(0), 0u);
}

TEST(Random, IntRangeIsUniform) {
    RandomStream stream(3);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(stream.Range(0, 6))];
    // Each of the six values is expected 10000 times, give or take 500, which is 5 percent.
    for (int count : counts) EXPECT_NEAR(count, draws / 6, draws / 6 / 20);
}

TEST(Random, FloatDrawsStayInTheirClosedRanges) {
    RandomStream stream(5);
    // Started at the opposite ends so that the draws pull them apart.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = stream.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        float r = stream.Range(3.0f, 2.0f);  // reversed bounds are allowed
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
        Vec3 p = stream.InsideUnitSphere();
        ASSERT_LE(p.LengthSquared(), 1.0f);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(stream.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace engine
