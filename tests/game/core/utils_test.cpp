/*
 * Checks the in-place shuffle and the flattening of 3D points to 2D. The shuffle depends on the
 * engine clock, which one test steps by hand to get differing results.
 */
#include "game/core/utils.h"

#include <algorithm>

#include "core_test_support.h"

namespace game_test {
namespace {

using GeneralGame::Utils;

TEST(GeneralUtilsTest, RandomizeKeepsTheElementsAndLeavesShortArraysAlone) {
    std::vector<int> items(50);
    for (int i = 0; i < 50; ++i) items[i] = i;
    std::vector<int> shuffled = items;
    Utils::Randomize(std::span<int>(shuffled));
    // A fair shuffle of 50 elements returns the original order once in 50! times, so this
    // inequality will not fail by chance.
    EXPECT_NE(shuffled, items);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);

    std::vector<int> one{7};
    Utils::Randomize(std::span<int>(one));
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> none;
    Utils::Randomize(std::span<int>(none));
    EXPECT_TRUE(none.empty());
}

TEST(GeneralUtilsTest, RandomizeReachesEveryPlace) {
    // Over many clocks, the first element lands in every position: the draw runs from i to n - 1.
    std::array<int, 4> hits{};
    for (int second = 0; second < 200; ++second) {
        engine::Clock::SetSimulated(engine::DateTime::FromCivil(2026, 1, 1).AddSeconds(second * 1.37));
        std::array<int, 4> items{0, 1, 2, 3};
        Utils::Randomize(std::span<int>(items));
        ++hits[static_cast<size_t>(std::find(items.begin(), items.end(), 0) - items.begin())];
    }
    // The simulated clock is global and no fixture resets it here, so real time is restored for
    // the tests that follow.
    engine::Clock::UseRealTime();
    // 200 rounds over four places average 50 hits each. More than 20 leaves room for chance, while
    // a place the draw cannot reach would stay at 0.
    for (int h : hits) EXPECT_GT(h, 20);
}

TEST(GeneralUtilsTest, PointsFlattenToXY) {
    auto flat = Utils::ToVector2({{1, 2, 3}, {-4, 5, 6}});
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[0].x, 1);
    EXPECT_EQ(flat[0].y, 2);
    EXPECT_EQ(flat[1].x, -4);
    EXPECT_EQ(flat[1].y, 5);
}

}  // namespace
}  // namespace game_test
