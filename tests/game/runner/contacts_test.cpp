/*
 * Checks what happens when the runner touches things on the track: pickups, obstacles, springs,
 * bonus pads, multiplier platforms, deadly zones and the finish. Each test builds an object from a
 * tag, a layer and optionally a body, since these decide which rule applies, and then passes it to
 * the character through Touch. Results are read from the character and level state and from the
 * trace, which also gives the order of effects. The level state carries over between the cases of
 * a loop, so the cases reset flags, or measure differences, before they touch anything.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/runner/bonus_item.h"
#include "game/runner/collectable_item.h"
#include "game/runner/fence_obstacle_item.h"
#include "game/runner/multiple_item.h"
#include "game/runner/spring_bounce_tree.h"
#include "runner_items_test_support.h"

namespace game_test {
namespace {

using Events = std::vector<std::string>;

class ContactsTest : public RunnerItemsTest {
protected:
    Drizzle::FenceObstacleItem* Fence(float cost) {
        auto* fence = Thing("Fence", "Obstacles")->AddComponent<Drizzle::FenceObstacleItem>();
        fence->losingHP = cost;
        return fence;
    }
    // The layer marks the object as something to bounce from, and number is kept as BonusNumber.
    // The landing point is 12 units ahead of the pad in its own space, while the start point stays
    // at its origin. The three signs fill the list the pad works with.
    Drizzle::BonusItem* Pad(int number) {
        engine::SceneObject* object = Thing("Pad", "Untagged", "Boucing");
        auto* pad = object->AddComponent<Drizzle::BonusItem>();
        pad->BonusNumber = number;
        pad->tfStartPoint = engine::SceneObject::Create("Start", &object->GetTransform());
        pad->tfEndPoint = engine::SceneObject::Create("End", &object->GetTransform());
        pad->tfEndPoint->GetTransform().SetLocalPosition({0, 0, 12});
        for (int i = 0; i < 3; ++i)
            pad->bonusList.push_back(engine::SceneObject::Create("Sign", &object->GetTransform()));
        return pad;
    }
    // The multiplier is the ID plus two, so ID 0 is the x2 platform.
    Drizzle::MultipleItem* Platform(int id) {
        auto* platform = Thing("Platform", "Untagged", "Multiple")->AddComponent<Drizzle::MultipleItem>();
        platform->ID = id;
        return platform;
    }
};

TEST_F(ContactsTest, AnItemColliderIsJudgedAsAPickupOnlyWithABody) {
    struct Case {
        bool withBody;
        bool dies;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        // A death from the previous case would make the next contact be ignored.
        character->isDead = false;
        Begin();
        // No pickup on it, and on a deadly layer.
        Touch(Thing("Item", "Item", "DeathZone", c.withBody));
        EXPECT_EQ(character->IsDead(), c.dies) << (c.withBody ? "with a body" : "without a body");
    }
}

TEST_F(ContactsTest, APickupFillsTheTankThenSoundsBuzzesAndGoes) {
    // The tank starts at 2, so "water 7.0" below means that the pickup gave 5.
    Begin(2);
    auto* pickup = Thing("Drop", "Item")->AddComponent<Drizzle::CollectableItem>();
    Touch(&pickup->GetSceneObject());
    Events events = TakeEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "pickup");
    EXPECT_EQ(events[1], "water 7.0");
    // rfind with position 0 tests for a prefix; the rest of the sound name is left open.
    EXPECT_EQ(events[2].rfind("sound SFX_PICKUP_", 0), 0u) << events[2];
    EXPECT_EQ(events[3], "haptic Selection");
    EXPECT_TRUE(pickup->IsDeleted());
}

TEST_F(ContactsTest, AnObstacleCostsItsWaterOnceAndShowsItsCost) {
    struct Case {
        float cost;
        float tank;
        const char* text;
        float left;
    };
    // Cost and tank give what is left: 10 - 5 = 5 and 10 - 2.5 = 7.5. With only 1 in the tank the
    // amount stops at 0, yet the text still shows the full cost of 5.
    for (const Case& c : {Case{5, 10, "-5", 5}, Case{2.5f, 10, "-2.5", 7.5f}, Case{5, 1, "-5", 0}}) {
        // Begin adds to the water already there, so the difference is passed. After the second
        // case the tank holds 7.5, and the third passes -6.5 to start from 1.
        Begin(c.tank - level->waterAmount);
        auto* fence = Fence(c.cost);
        Touch(&fence->GetSceneObject());
        // The second touch of the same fence must be free, or the first case would end at 0
        // instead of 5.
        Touch(&fence->GetSceneObject());
        Events events = TakeEvents();
        EXPECT_EQ(events.front(), std::string("obstacle ") + c.text);
        EXPECT_FLOAT_EQ(level->waterAmount, c.left) << "cost " << c.cost << " from " << c.tank;
        EXPECT_TRUE(fence->IsActive());
        // The animator needs a frame to reach the new state.
        Frames(1);
        EXPECT_EQ(StateOf(characterAnimator), "stumble");
    }
    Begin(10 - level->waterAmount);
    Touch(&Fence(2.5f)->GetSceneObject());
    EXPECT_FLOAT_EQ(level->waterAmount, 7.5f) << "a second obstacle costs its own amount";
}

TEST_F(ContactsTest, ASpringMetInTheAirGivesNoImpulseButAFreshPadStillLaunches) {
    Begin();
    // Both components sit on one object, so a single contact has to serve both: the spring is
    // refused while the pad still works.
    engine::SceneObject* both = Thing("SpringPad", "Untagged", "Boucing");
    auto* tree = both->AddComponent<Drizzle::SpringBounceTree>();
    tree->HP = 1;
    auto* pad = both->AddComponent<Drizzle::BonusItem>();
    pad->bonusList.push_back(engine::SceneObject::Create("Sign", &both->GetTransform()));
    level->AddItem(tree);
    level->AddItem(pad);
    tree->progress = 0;  // fully watered
    // Set by hand, so the character counts as airborne without having any upward speed of its own
    // that could hide an impulse.
    character->isJumping = true;
    TakeTrace();
    Touch(both);
    EXPECT_EQ(TakeTrace("water").size(), 0u);
    EXPECT_NE(character->bonusStatus, Drizzle::Character::BONUSSTATUS::IDLE)
        << "the pad's scripted jump began";
    EXPECT_TRUE(pad->IsActive());
    // Checked right after the contact and once more after two frames, because an impulse may show
    // in the velocity only when the physics has run.
    EXPECT_EQ(character->Body()->Velocity().y, 0.0f);
    Frames(2);
    EXPECT_LE(character->Body()->Velocity().y, 0.0f) << "no spring impulse";
}

TEST_F(ContactsTest, ASpringOnTheGroundLaunchesWithItsGrownForce) {
    Begin();
    auto* tree = Thing("Spring", "Untagged", "Boucing")->AddComponent<Drizzle::SpringBounceTree>();
    level->AddItem(tree);
    // Halfway to fully watered, which is 0, so the spring has grown enough to launch.
    tree->progress = 0.5f;
    Touch(&tree->GetSceneObject());
    EXPECT_TRUE(character->IsJumping());
    Events events = TakeEvents();
    // The events are searched for instead of compared by position, so their order and any others
    // between them are left open.
    EXPECT_NE(std::find(events.begin(), events.end(), "haptic ImpactMedium"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "sound SFX_SPRING_BOUNCE"), events.end());
}

TEST_F(ContactsTest, AUsedPadDoesNothingTheSecondTime) {
    Begin();
    auto* pad = Pad(1);
    level->AddItem(pad);
    Touch(&pad->GetSceneObject());
    // The first touch may itself pay, so the amount is noted after it and not before.
    int money = level->MoneyInLevel();
    // Put back by hand, so that a second jump would show as a change from IDLE.
    character->bonusStatus = Drizzle::Character::BONUSSTATUS::IDLE;
    // Throws away the events of the first touch; the list checked below must come from the second
    // one alone.
    TakeTrace();
    Touch(&pad->GetSceneObject());
    EXPECT_EQ(level->MoneyInLevel(), money);
    EXPECT_EQ(character->bonusStatus, Drizzle::Character::BONUSSTATUS::IDLE);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ContactsTest, MultiplierPlatformsAddMoneyAndFromX3Win) {
    struct Case {
        int id;
        int money;
        bool wins;
    };
    // The pay is 5 times the multiplier: ID 0 is x2 and gives 10, ID 1 is x3 and gives 15. The win
    // begins at x3, so the two cases stand on either side of that limit.
    for (const Case& c : {Case{0, 10, false}, Case{1, 15, true}}) {
        character->isWin = false;
        Begin();
        auto* platform = Platform(c.id);
        // Money from the earlier case may still be counted, so only the difference is compared.
        int before = level->MoneyInLevel();
        Touch(&platform->GetSceneObject());
        EXPECT_EQ(level->MoneyInLevel() - before, c.money) << "x" << c.id + 2;
        EXPECT_EQ(character->IsWin(), c.wins) << "x" << c.id + 2;
        EXPECT_EQ(character->multipleNum, c.id + 2);
    }
}

TEST_F(ContactsTest, APlatformWithoutABodyFallsThroughToTheObstacleRule) {
    Begin();
    // As a platform, ID 5 would be x7, which would both pay and win. Nothing of that may happen
    // when the last argument leaves out the body.
    engine::SceneObject* plank = Thing("Plank", "Obstacles", "Multiple", false);
    plank->AddComponent<Drizzle::MultipleItem>()->ID = 5;
    Touch(plank);
    EXPECT_EQ(level->MoneyInLevel(), 0);
    EXPECT_FALSE(character->IsWin());
}

TEST_F(ContactsTest, AfterAResultTriggersAreIgnoredButADeadlyCollisionStillBuzzes) {
    Begin();
    character->TriggerDead();
    Touch(Thing("Finish", "Untagged", "FinishLine"));
    // The first result stands: once dead, the runner can no longer win by touching the finish.
    EXPECT_FALSE(character->IsWin()) << "a finish after death";

    character->isDead = false;
    character->TriggerWin();
    TakeTrace();
    engine::SceneObject* lava = Thing("Lava", "Untagged", "DeathZone", false);
    engine::Collision hit{&ColliderOf(lava), nullptr, {}, {}};
    // The collision handler is called directly instead of through Touch, since triggers are
    // ignored after a result while a solid hit still gives its buzz.
    character->OnCollisionEnter(hit);
    EXPECT_FALSE(character->IsDead()) << "a death after the finish";
    // The whole list is compared, so the hit sound that goes with a real death must be missing
    // here.
    EXPECT_EQ(TakeEvents(), (Events{"haptic ImpactHeavy"}));
}

TEST_F(ContactsTest, ADeadlyZoneKillsWithAHeavyBuzzAndAHitSound) {
    for (const char* layer : {"ActiveZone", "DeathZone"}) {
        // The first layer has killed the runner, and a second death can only be seen from a living
        // one.
        character->isDead = false;
        Begin();
        Touch(Thing("Zone", "Untagged", layer, false));
        EXPECT_TRUE(character->IsDead()) << layer;
        Events events = TakeEvents();
        ASSERT_EQ(events.size(), 2u) << layer;
        EXPECT_EQ(events[0], "haptic ImpactHeavy");
        EXPECT_EQ(events[1].rfind("sound SFX_HIT_", 0), 0u) << events[1];
    }
}

// A float holds 0.1 only approximately, as 0.100000001..., so the text must use the fewest digits
// that still name the same float. Whole numbers get no decimal point.
TEST_F(ContactsTest, CostTextsAreTheShortestDecimal) {
    EXPECT_EQ(Drizzle::Character::CostText(5), "-5");
    EXPECT_EQ(Drizzle::Character::CostText(2.5f), "-2.5");
    EXPECT_EQ(Drizzle::Character::CostText(0.1f), "-0.1");
}

}  // namespace
}  // namespace game_test
