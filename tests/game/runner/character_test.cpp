// The runner's motion: forward steps, jumps and landings, the scripted bonus arc, the tank's blend
// shape and the dissolve.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "runner_test_support.h"

namespace game_test {
namespace {

using BONUSSTATUS = Drizzle::Character::BONUSSTATUS;

class CharacterTest : public RunnerTest {
protected:
    CharacterTest() { Begin(); }

    float Z() const { return character->GetTransform().Position().z; }
    // A physics step's worth: the frame, then the item's physics step as Game hands it on.
    void Step() {
        // The order matters: the frame runs first, then the level gets its physics step by hand,
        // with a length of 0.02 seconds.
        Frames(1);
        level->FixedUpdateLevel(0.02f);
    }
};

TEST_F(CharacterTest, ForwardMovesFiveUnitsASecondUntilTheRunHasAResult) {
    StartRun();
    const float start = Z();
    Tick(60);
    // At 5 units a second one frame covers about 0.083 units, so the tolerance of 0.1 allows for
    // roughly one frame more or less.
    EXPECT_NEAR(Z() - start, 5.0f, 0.1f);
    struct Case {
        const char* what;
        void (*apply)(Drizzle::Character&);
    };
    for (Case c :
         {Case{"won", [](Drizzle::Character& ch) { ch.isWin = true; }},
          Case{"dead", [](Drizzle::Character& ch) { ch.isDead = true; }},
          Case{"scripted jump", [](Drizzle::Character& ch) { ch.bonusStatus = BONUSSTATUS::BEGIN_JUMP; }}}) {
        // All three blocking states are cleared before each case, so that the one set by apply is
        // the only reason to stand still.
        character->isWin = character->isDead = false;
        character->bonusStatus = BONUSSTATUS::IDLE;
        c.apply(*character);
        const float before = body->Position().z;
        // A full second is asked for, which would be 5 units if the runner were free to move. The
        // comparison is exact because even a small step would be wrong.
        character->Forward(1.0f);
        EXPECT_EQ(body->Position().z, before) << c.what;
    }
}

TEST_F(CharacterTest, ASecondSpringWhileAirborneAddsNoImpulse) {
    character->AddJumpForce(5);
    EXPECT_TRUE(character->IsJumping());
    character->AddJumpForce(5);
    // The frames let the physics take up the impulse. Two impulses would give a speed of 10
    // instead of 5.
    Frames(2);
    EXPECT_NEAR(body->Velocity().y, 5.0f, 0.01f) << "one impulse of 5 on a body of mass 1, no gravity";
}

TEST_F(CharacterTest, LandingIsIgnoredForASecondAfterAJump) {
    character->AddJumpForce(5);
    // jumpTick counts down after a jump, and DisableJump has no effect while it is above zero. The
    // test tries once at the halfway point and once after it has run out.
    TickUntil([this] { return character->jumpTick <= 0.5f; });
    character->DisableJump();
    EXPECT_TRUE(character->IsJumping()) << "half a second in";
    TickUntil([this] { return character->jumpTick <= 0; });
    character->DisableJump();
    EXPECT_FALSE(character->IsJumping());
}

TEST_F(CharacterTest, TheScriptedJumpFollowsItsCubicArc) {
    struct Case {
        float t;
        float height;
    };
    // The expected heights fit peak * (1 - |2t - 1|^3). At t = 0.25 the bracket is 1 - 0.5^3 =
    // 0.875, and the same at 0.75 by symmetry.
    const float peak = character->MaxHeighBonusJump;
    for (Case c :
         {Case{0, 0}, Case{0.25f, peak * 0.875f}, Case{0.5f, peak}, Case{0.75f, peak * 0.875f}, Case{1, 0}}) {
        EXPECT_FLOAT_EQ(Drizzle::Character::BonusJumpHeight(c.t, peak), c.height) << "t " << c.t;
    }
}

TEST_F(CharacterTest, AScriptedJumpBehindTheRunnerTakesOffAtOnceAndLandsAtItsEnd) {
    // Water is needed first, since with an empty tank the jump turns into a win, as the next test
    // shows.
    level->AddWater(5);
    // The start lies behind the runner, so there is no way left to run and the first step already
    // goes from BEGIN_JUMP to FLYING.
    character->JumpFromPositionToPostion(-1, 2);
    EXPECT_EQ(character->bonusStatus, BONUSSTATUS::BEGIN_JUMP);
    Step();
    EXPECT_EQ(character->bonusStatus, BONUSSTATUS::FLYING);
    float highest = 0;
    // The limit of 200 steps, 4 seconds of physics time, makes a jump that does not land fail the
    // check below instead of hanging the test.
    for (int i = 0; i < 200 && character->bonusStatus == BONUSSTATUS::FLYING; ++i) {
        Step();
        highest = std::max(highest, character->GetTransform().Position().y);
    }
    EXPECT_EQ(character->bonusStatus, BONUSSTATUS::LANDED);
    // Steps sample the arc and may miss its top, hence 90 percent. The arc is above that for t
    // from about 0.27 to 0.73, wide enough for some step to fall inside.
    EXPECT_GT(highest, 0.9f * character->MaxHeighBonusJump);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(character->isStartBonus);
}

TEST_F(CharacterTest, ABonusPadOrRampWithAnEmptyTankWinsInstead) {
    character->JumpFromPositionToPostion(5, 10);
    EXPECT_TRUE(character->IsWin());
    EXPECT_EQ(character->bonusStatus, BONUSSTATUS::IDLE);
}

TEST_F(CharacterTest, TheTankBlendShapeShowsTheFill) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    // One offset per vertex; as the first shape added it has index 0, the one read below.
    mesh->AddBlendShape("Fill", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    auto* tank = engine::SceneObject::Create("Tank")->AddComponent<engine::SkinnedMeshRenderer>();
    tank->SetSharedMesh(mesh);
    character->skinnedMeshRenderer = tank;
    for (float amount : {0.0f, 2.5f, 10.0f}) {
        level->waterAmount = amount;
        // The amount is set directly, which does not touch the mesh. Adding zero water makes the
        // level pass the amount on, so 2.5 becomes a weight of 25 and a full 10 becomes 100.
        level->AddWater(0);
        EXPECT_FLOAT_EQ(tank->GetBlendShapeWeight(0), amount * 10) << amount;
    }
}

TEST_F(CharacterTest, TheDissolveWaitsHalfASecondThenReachesExactlyOne) {
    auto material = std::make_shared<engine::Material>("Toon");
    character->materials = {material};
    character->SetupMaterials();
    EXPECT_TRUE(material->IsKeywordEnabled("ENABLE_DISSOLVE"));
    character->OnDissapear();
    std::vector<float> seen;
    float last = 0;
    // The 90 steps make one and a half seconds: about 30 steps of waiting, 30 of dissolving and 30
    // in which the amount must stay put.
    for (int i = 0; i < 90; ++i) {
        character->UpdateLevel(DT);
        const float amount = material->GetFloat("_Amount");
        // Only changes are kept, so the wait and the time after the end add nothing, and the size
        // of the list is the number of dissolving steps.
        if (amount != last) seen.push_back(amount);
        last = amount;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.front(), 0);
    EXPECT_LT(seen.front(), 0.1f);
    // Compared exactly: the last step must land on 1 and neither stop just short nor overshoot.
    EXPECT_EQ(seen.back(), 1.0f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_NEAR(static_cast<float>(seen.size()), 30, 2) << "the second half second";
}

}  // namespace
}  // namespace game_test
