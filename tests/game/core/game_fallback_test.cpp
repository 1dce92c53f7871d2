// Levels that name no scene of the build reach the fallback scene through the whole load routine.
#include "flow_test_support.h"

namespace game_test {
namespace {

// The facade's list: "Lost" (its scene is not in the build, its data text is) and an empty name.
class GameFallbackTest : public FlowTest {
protected:
    GameFallbackTest() : FlowTest("flow_lost") {}
};

TEST_F(GameFallbackTest, AMissingSceneAndAnEmptyNameBothPlaySprout1WithTheirDataText) {
    Boot();
    ASSERT_TRUE(Running("Sprout_1"));
    EXPECT_EQ(Current()->dataText, "sunken 1\n") << "the data text of the name still goes";
    TheGame()->SetWin();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TheGame()->resultView); })) << "no result screen";
    TheGame()->OnMoveToNextLevel();
    ASSERT_TRUE(RunUntil([] { return Running("Sprout_1") && TheGame()->IsLevelRefresh(); }));
    EXPECT_EQ(Current()->dataText, "");
    auto begun = OfKind(TakeTrace(), "level_begin");
    ASSERT_EQ(begun.size(), 2u);
    EXPECT_EQ(begun[0]["name"], "Lost");
    EXPECT_EQ(begun[1]["name"], "");
    for (const auto& e : begun) EXPECT_EQ(e["scene"], "Sprout_1");
    EXPECT_EQ(LoadedCount("Sprout_1"), 1) << "the old copy was unloaded";
}

}  // namespace
}  // namespace game_test
