// The runner level: the start of the run, steering, the tank and its drain, money, the result
// countdowns.
#include <gtest/gtest.h>

#include <vector>

#include "game/runner/section_item.h"
#include "runner_test_support.h"

namespace game_test {
namespace {

using State = Drizzle::Level::State;

class LevelTest : public RunnerTest {
protected:
    // The base fixture is built first, so Begin() has a level to work on. GoogleTest makes a new
    // fixture for each test, which is why the tests below can all count on starting in PREPARE.
    LevelTest() { Begin(); }
};

TEST_F(LevelTest, BeginsInPrepareWithAnEmptyTank) {
    EXPECT_EQ(level->state, State::PREPARE);
    EXPECT_EQ(level->waterAmount, 0);
    const auto states = TakeTrace("level_state");
    // Stops the test here if the trace is empty, since the next line indexes its first entry.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["state"], "PREPARE");
}

TEST_F(LevelTest, ATouchDuringAViewTransitionDoesNotStartTheRunTheNextOneDoes) {
    views->PushView("Runner/Panel", UILayer::FOREGROUND);
    // The transition need not start in the same frame as the push, so a few frames are allowed for
    // it. The assertion after the loop makes sure the press really lands inside the transition.
    for (int i = 0; i < 10 && !views->IsInTransition(); ++i) Frames(1);
    ASSERT_TRUE(views->IsInTransition());
    Press(0);
    EXPECT_EQ(level->state, State::PREPARE);
    for (int i = 0; i < 300 && !views->IsReady(); ++i) Frames(1);
    ASSERT_TRUE(views->IsReady());
    Press(0);
    EXPECT_EQ(level->state, State::SWITCHING_CAMERA);
    EXPECT_EQ(level->ActiveCamera(), level->followingVC.Get());
    // The switch is made through priorities: the following camera is raised to 10 and the start
    // camera drops to 0.
    EXPECT_EQ(level->followingVC->priority, 10);
    EXPECT_EQ(level->startVC->priority, 0);
}

TEST_F(LevelTest, TheCameraSwitchLastsTheBlendTimeThenTheRunPlays) {
    Press(0);
    const float seconds = TickUntil([this] { return level->IsPlaying(); });
    // Time advances in whole ticks, so the switch can end up to about a tick away from the blend
    // time.
    EXPECT_NEAR(seconds, brain->DefaultBlendTime(), 1.5f * DT);
}

TEST_F(LevelTest, DragsBeforePlayingDoNotSteer) {
    Drag(0, 2);
    EXPECT_EQ(DisplayX(), 0) << "PREPARE";
    Press(0);
    Drag(0, 2);
    EXPECT_EQ(DisplayX(), 0) << "SWITCHING_CAMERA";
}

TEST_F(LevelTest, TheFirstDragMovesByTheFingersTravelSinceThePress) {
    Press(0.5f);  // starts the run; the finger stays down through the camera switch
    TickUntil([this] { return level->IsPlaying(); });
    Drag(0.5f, 1.7f);
    EXPECT_FLOAT_EQ(DisplayX(), 1.2f);
    // The finger goes from 1.7 back to 1.0, a travel of -0.7, so 1.2 becomes 0.5. Measuring from
    // the press again would also give 0.5, as 1.0 - 0.5, but only if the display were set and not
    // moved.
    Drag(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(DisplayX(), 0.5f) << "later drags move by the travel since the last one";
    auto up = Pointer({}, {});
    level->OnPointerUp(up);
    Drag(0.5f, 3.0f);
    EXPECT_FLOAT_EQ(DisplayX(), 0.5f) << "no finger down, no steering";
}

TEST_F(LevelTest, SteeringStaysInsideTheLane) {
    StartRun();
    struct Case {
        float travel;
        float expected;
    };
    // The cases build on one another: the last starts at the left edge, so a travel of 1 gives
    // -2.25 + 1 = -1.25. That also shows that the 100 units dragged past the edge are not stored
    // up.
    for (Case c : {Case{100, 2.25f}, Case{-100, -2.25f}, Case{1, -1.25f}}) {
        Drag(0, c.travel);
        // Puts the finger back at 0, so that the next drag's travel is measured from there and not
        // from where this drag ended.
        Press(0);
        EXPECT_FLOAT_EQ(DisplayX(), c.expected) << "travel " << c.travel;
    }
    // The scripted jump doubles the lane's half width, from 2.25 to 4.5.
    character->SetJumpingBonusStatus(Drizzle::Character::BONUSSTATUS::BEGIN_JUMP);
    for (Case c : {Case{100, 4.5f}, Case{-100, -4.5f}}) {
        Drag(0, c.travel);
        Press(0);
        EXPECT_FLOAT_EQ(DisplayX(), c.expected) << "scripted jump, travel " << c.travel;
    }
}

TEST_F(LevelTest, TheTankClampsAtFullAndEmpty) {
    struct Case {
        float add;
        float expected;
    };
    // The amounts run on from case to case: 0 + 5 = 5, 5 + 7 is cut to 10, 10 - 3 = 7, and 7 - 20
    // is cut to 0. The character's tank shows the amount as a share of 10.
    for (Case c : {Case{5, 5}, Case{7, 10}, Case{-3, 7}, Case{-20, 0}}) {
        level->AddWater(c.add);
        EXPECT_EQ(level->waterAmount, c.expected) << "after adding " << c.add;
        EXPECT_FLOAT_EQ(character->currentPer, c.expected / 10) << "the tank on the back follows";
    }
}

TEST_F(LevelTest, RunningDryWhileSprayingLeavesExactlyZeroAndStopsTheSpray) {
    StartRun();
    // Spraying uses one unit a second, so this lasts a twentieth of a second and runs out partway
    // through the ten ticks. The exact zeros below rule out a small negative remainder.
    level->AddWater(0.05f);
    character->OnSetAutoShoot(true);
    ASSERT_TRUE(character->IsShooting());
    Tick(10);
    EXPECT_EQ(level->waterAmount, 0.0f);
    EXPECT_FALSE(character->isShooting);
    EXPECT_EQ(character->currentPer, 0.0f);
    const auto water = TakeTrace("water");
    ASSERT_FALSE(water.empty());
    EXPECT_EQ(water.back()["amount"], 0.0);
}

TEST_F(LevelTest, AFullTankLastsTenSecondsOfSprayLessInTheBonusFlightFourAtTheEnd) {
    enum class Mode { Spray, Bonus, EndWater };
    struct Case {
        Mode mode;
        float seconds;
    };
    // The drain is 1 unit a second for the plain spray, 1.15 in the bonus flight and 2.5 at the
    // end, so ten units last 10, about 8.7 and 4 seconds.
    for (Case c : {Case{Mode::Spray, 10.0f}, Case{Mode::Bonus, 10.0f / 1.15f}, Case{Mode::EndWater, 4.0f}}) {
        level->isBonus = c.mode == Mode::Bonus;
        character->isBonus = level->isBonus;
        level->isEndWater = c.mode == Mode::EndWater;
        level->waterAmount = 10;
        // Set directly, which skips the touch and the camera switch. Level and character are
        // reused, so a case sets both bonus flags, the end flag, the tank and the state anew.
        level->state = State::PLAYING;
        // The previous case ran dry, which stops the spray. Switching the wish off and on again
        // starts it afresh.
        character->OnSetAutoShoot(false);
        character->OnSetAutoShoot(true);
        const float seconds = TickUntil([this] { return level->waterAmount <= 0; });
        EXPECT_NEAR(seconds, c.seconds, 2 * DT) << static_cast<int>(c.mode);
    }
}

TEST_F(LevelTest, NoDrainWithoutTheWish) {
    StartRun();
    level->AddWater(10);
    Tick(60);
    EXPECT_EQ(level->waterAmount, 10);
}

// A multiplier pays five times its number: 15 for x3, then 10 and 15 more make 40. Bonus money is
// added as it is, giving 90.
TEST_F(LevelTest, MoneyFromBonusesAndMultipliers) {
    level->OnMultiple(3);
    EXPECT_EQ(level->MoneyInLevel(), 15);
    level->OnMultiple(2);
    level->OnMultiple(3);
    EXPECT_EQ(level->MoneyInLevel(), 40);
    level->OnGetBonusMoney(50);
    EXPECT_EQ(level->MoneyInLevel(), 90);
}

TEST_F(LevelTest, ResultCountdownsAreOneAndAHalfSecondsAfterDeathTwoAndAHalfAfterAWin) {
    struct Case {
        bool dead;
        float seconds;
    };
    for (Case c : {Case{true, 1.5f}, Case{false, 2.5f}}) {
        level->state = State::PLAYING;
        character->isDead = c.dead;
        character->isWin = !c.dead;
        wins = losses = 0;
        // One tick is enough for the level to notice the death or the win and enter RESULT; the
        // countdown is timed from there.
        Tick();
        ASSERT_EQ(level->state, State::RESULT);
        EXPECT_EQ(level->ActiveCamera(), c.dead ? level->endVC.Get() : level->startVC.Get());
        const float seconds = TickUntil([this] { return wins + losses > 0; });
        EXPECT_NEAR(seconds, c.seconds, 1.5f * DT) << (c.dead ? "death" : "win");
        EXPECT_EQ(losses, c.dead ? 1 : 0);
        EXPECT_EQ(wins, c.dead ? 0 : 1);
        // Longer than either countdown, so one that started over would report a second result.
        Tick(200);
        EXPECT_EQ(wins + losses, 1) << "once";
        EXPECT_EQ(character->GetSceneObject().ActiveSelf(), c.dead) << "a winner is hidden";
        // The win case hides the character, so it is shown again before the object is used
        // further.
        character->GetSceneObject().SetActive(true);
    }
}

TEST_F(LevelTest, SecondBonusOrEndWaterCallsChangeNothing) {
    level->OnBonus();
    EXPECT_EQ(level->ActiveCamera(), level->endVC.Get());
    // Moves away from the bonus camera first; otherwise a second bonus call that did switch
    // cameras would go unnoticed.
    level->OnPauseCameraAnimation(nullptr);  // back to the following camera
    level->OnBonus();
    EXPECT_EQ(level->ActiveCamera(), level->followingVC.Get());
    // The two jump cameras serve only as two different arguments, so the active one tells which
    // call took effect.
    level->OnEndWater(level->jumpUpVC.Get(), {});
    level->OnEndWater(level->jumpDownVC.Get(), {});
    EXPECT_EQ(level->ActiveCamera(), level->jumpUpVC.Get());
}

TEST_F(LevelTest, APauseCameraHoldsTheRunUntilTheTargetsAnimationEnds) {
    StartRun();
    const float z = character->GetTransform().Position().z;
    level->OnPauseCameraAnimation(level->jumpUpVC.Get());
    EXPECT_EQ(level->state, State::WAITING);
    Tick(30);
    EXPECT_EQ(character->GetTransform().Position().z, z);
    level->OnPauseCameraAnimation(nullptr);
    EXPECT_EQ(level->state, State::PLAYING);
    EXPECT_EQ(level->ActiveCamera(), level->followingVC.Get());
    Tick(30);
    EXPECT_GT(character->GetTransform().Position().z, z);
}

TEST_F(LevelTest, SectionsAreLaidOutOneAfterAnotherFromTwentyAndTheEndFollows) {
    engine::SceneObject* sections = engine::SceneObject::Create("Sections");
    level->tfSections = sections;
    level->OnReorderSection();
    EXPECT_EQ(end->GetTransform().Position(), (engine::Vec3{0, 0, 20})) << "no sections";
    const float lengths[] = {30, 20, 15};
    std::vector<Drizzle::SectionItem*> made;
    for (float length : lengths) {
        auto* section = engine::SceneObject::Create("Section", &sections->GetTransform())
                            ->AddComponent<Drizzle::SectionItem>();
        section->Distance = length;
        made.push_back(section);
    }
    // If it did take room, its 20 units would push the third section from 50 to 70 and the end
    // from 65 to 85.
    made[1]->GetSceneObject().SetActive(false);  // an inactive section takes no room
    level->OnReorderSection();
    EXPECT_EQ(made[0]->GetTransform().LocalPosition(), (engine::Vec3{0, 0, 20}));
    EXPECT_EQ(made[2]->GetTransform().LocalPosition(), (engine::Vec3{0, 0, 50}));
    EXPECT_EQ(end->GetTransform().Position(), (engine::Vec3{0, 0, 65}));
}

TEST_F(LevelTest, ALandingShowsTheDescentCameraForASecondThenFollowsAgain) {
    StartRun();
    level->OnJump(true);
    EXPECT_EQ(level->ActiveCamera(), level->jumpUpVC.Get());
    level->OnJump(false);
    EXPECT_EQ(level->ActiveCamera(), level->jumpDownVC.Get());
    Tick(30);
    level->OnJump(false);  // a second landing restarts the second
    // That makes 75 ticks since the first landing but only 45 since the second. The descent camera
    // still showing proves the restart, and 20 more ticks carry it past the full second.
    Tick(45);
    EXPECT_EQ(level->ActiveCamera(), level->jumpDownVC.Get());
    Tick(20);
    EXPECT_EQ(level->ActiveCamera(), level->followingVC.Get());
}

}  // namespace
}  // namespace game_test
