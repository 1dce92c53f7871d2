/*
 * Checks the items the character meets on the way, one kind at a time: pads, doors, logs,
 * mushrooms, gauges, coins and lances. A test builds the item from bare scene objects, hands it to
 * the level or drives it by hand through its update or trigger methods, then reads the result from
 * the scene, the level or the trace. Level and character come from the fixture. Begin() followed
 * by Play() separates the time before the run, when doors and logs must hold still, from the run
 * itself.
 */
#include <vector>

#include "engine/core/template.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "game/platform/int_event_listener.h"
#include "game/runner/bonus_item.h"
#include "game/runner/coin_item_3d.h"
#include "game/runner/door_auto_item.h"
#include "game/runner/health_bar.h"
#include "game/runner/lance_item.h"
#include "game/runner/mushroom_item.h"
#include "game/runner/rotate_wood_item.h"
#include "game/runner/target_health_bar.h"
#include "game/runner/watering_item.h"
#include "runner_items_test_support.h"

namespace game_test {
namespace {

class ObstaclesTest : public RunnerItemsTest {};

TEST_F(ObstaclesTest, APadShowsItsSignByRemainderAndPaysTheMultiplier) {
    struct Case {
        int number;
        int signs;
        int shown;
        int money;
        bool burst;
    };
    // The sign shown is the number's remainder by the sign count: 5 % 3 = 2, 2 % 2 = 0, 1 % 3 = 1.
    // Its multiplier is that index plus two, paid at five each, so index 2 is x4 and pays 20. The
    // burst plays for the higher signs but not for the first, x2.
    for (const Case& c : {Case{5, 3, 2, 20, true}, Case{2, 2, 0, 10, false}, Case{1, 3, 1, 15, true}}) {
        engine::SceneObject* object = engine::SceneObject::Create("Pad");
        auto* pad = object->AddComponent<Drizzle::BonusItem>();
        pad->BonusNumber = c.number;
        for (int i = 0; i < c.signs; ++i)
            pad->bonusList.push_back(engine::SceneObject::Create("Sign", &object->GetTransform()));
        engine::SceneObject* burst = engine::SceneObject::Create("Burst", &object->GetTransform());
        // Starts hidden, so that finding it active later can only come from the landing.
        burst->SetActive(false);
        pad->objExplode = burst;
        // The level is shared by the cases and keeps its money, so only the difference counts.
        int before = level->MoneyInLevel();
        // The sign is chosen when the pad joins the level; the checks below run before the
        // landing.
        level->AddItem(pad);
        for (int i = 0; i < c.signs; ++i)
            EXPECT_EQ(pad->bonusList[static_cast<size_t>(i)]->ActiveSelf(), i == c.shown)
                << c.number << " sign " << i;
        pad->OnLandedOnMe();
        EXPECT_EQ(level->MoneyInLevel() - before, c.money) << c.number;
        EXPECT_EQ(burst->ActiveSelf(), c.burst) << c.number;
        EXPECT_EQ(pad->bonusList[static_cast<size_t>(c.shown)]->ActiveSelf(), !c.burst)
            << "the sign goes with the burst";
    }
}

TEST_F(ObstaclesTest, DoorsOpenOnceAtTheFirstFrameOfTheRun) {
    Begin();
    auto* door = engine::SceneObject::Create("Door")->AddComponent<Drizzle::DoorAutoItem>();
    engine::Animator* leaf = TriggerAnimator(engine::SceneObject::Create("Leaf"));
    door->animDoors = {leaf};
    level->AddItem(door);
    door->UpdateLevel(0.016f);
    EXPECT_FALSE(door->isStart) << "not before the run";
    Play();
    // Empties the trace, so that only animator states from the run are counted below.
    TakeTrace();
    for (Drizzle::Level::State s :
         {Drizzle::Level::State::PLAYING, Drizzle::Level::State::WAITING, Drizzle::Level::State::PLAYING}) {
        level->state = s;
        door->UpdateLevel(0.016f);
        Frames(1);
    }
    int openings = 0;
    for (const auto& e : TakeTrace("anim_state"))
        if (e["state"] == "action") openings += 1;
    EXPECT_EQ(openings, 1);
}

TEST_F(ObstaclesTest, ALogTurnsOnlyWhileTheRunIsOn) {
    Begin();
    auto* woodLog = engine::SceneObject::Create("Log")->AddComponent<Drizzle::RotateWoodItem>();
    engine::SceneObject* shown = engine::SceneObject::Create("Display", &woodLog->GetTransform());
    shown->GetTransform().SetLocalEulerAngles({0, 0, 90});
    woodLog->tfDisplay = shown;
    woodLog->roateSpeed = 90;
    level->AddItem(woodLog);
    // A whole second before the run would turn the log by 90 degrees if it were not held still.
    woodLog->UpdateLevel(1);
    EXPECT_NEAR(shown->GetTransform().LocalEulerAngles().y, 0, 1e-3);
    Play();
    // Half a second at 90 degrees a second gives 45.
    woodLog->UpdateLevel(0.5f);
    engine::Vec3 angles = shown->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(angles.y, 45, 1e-3);
    EXPECT_NEAR(angles.z, 90, 1e-3) << "its tilt is kept";
}

TEST_F(ObstaclesTest, AMushroomPopsUpOnceForTheCharacter) {
    Begin();
    engine::SceneObject* object = Thing("Mushroom", "Obstacles");
    auto* mushroom = object->AddComponent<Drizzle::MushroomItem>();
    mushroom->animMushroom = TriggerAnimator(object);
    mushroom->OnTriggerEnter(ColliderOf(Thing("Leaf")));
    EXPECT_FALSE(mushroom->isActive);
    mushroom->OnTriggerEnter(ColliderOf(&character->GetSceneObject()));
    EXPECT_TRUE(mushroom->isActive);
    // The second contact must not be charged again, or the tank would no longer stand at 5.
    Touch(object);
    Touch(object);
    EXPECT_FLOAT_EQ(level->waterAmount, 5) << "it costs water once, as an obstacle";
}

TEST_F(ObstaclesTest, ABarFillsAtItsSpeedAndStopsAtItsTarget) {
    auto* bar = engine::SceneObject::Create("Bar")->AddComponent<Drizzle::HealthBar>();
    engine::SceneObject* mask = engine::SceneObject::Create("Mask", &bar->GetTransform());
    bar->mask = mask;
    bar->SetProgress(0.8f);
    // Sets the displayed value as well as the target, so that the fill starts level at 0.8 and the
    // timing below is known.
    bar->currentProgress = 0.8f;
    // 0.8 + 0.5 is cut to 1, the top of the range. The -3 further down is cut to 0 in the same
    // way.
    bar->AddProgress(0.5f);
    EXPECT_FLOAT_EQ(bar->nextProgress, 1);
    // The bar fills at 2 a second, so 0.05 s adds 0.1. The next step of 0.5 s could add a whole 1
    // but must stop at the target.
    bar->UpdateLevel(0.05f);
    EXPECT_FLOAT_EQ(bar->CurrentProgress(), 0.9f);
    bar->UpdateLevel(0.5f);
    EXPECT_FLOAT_EQ(bar->CurrentProgress(), 1);
    EXPECT_FLOAT_EQ(mask->GetTransform().LocalPosition().x, 2.9f);
    bar->AddProgress(-3);
    EXPECT_FLOAT_EQ(bar->nextProgress, 0);
}

TEST_F(ObstaclesTest, ATargetsGaugeSinksWithEachHitAndGoesOnceItIsFinished) {
    engine::RegisterRenderTypes();  // the gauge's template is drawn
    Begin();
    auto* wall = Thing("Wall", "Shooting")->AddComponent<Drizzle::WateringItem>();
    wall->HP = 4;
    engine::SceneObject* gauge =
        engine::Instantiate(engine::Resources::Load<engine::Template>("Runner/Items/HealthBar"));
    ASSERT_NE(gauge, nullptr);
    auto* bar = gauge->GetComponent<Drizzle::HealthBar>();
    auto* binding = engine::SceneObject::Create("Binding")->AddComponent<Drizzle::TargetHealthBar>();
    binding->target = wall;
    binding->bar = bar;
    // The element type is spelled out because the three pointers have different types, from which
    // a bare list could not deduce one.
    for (Drizzle::LevelItem* item : std::vector<Drizzle::LevelItem*>{wall, bar, binding})
        level->AddItem(item);
    // Held by reference through the whole test. That works because the finished gauge is scaled to
    // zero and its object stays in place.
    const engine::Transform& fill = *gauge->GetTransform().Find("Gauge/Fill");
    auto half = [&] {  // half a second of the level's frames
        for (int i = 0; i < 30; ++i) {
            level->UpdateLevel(1.0f / 60);
            Frames(1);
        }
    };
    // A hit uses a new bullet and destroys it before the frames run, so it cannot touch the wall
    // again while the bar settles.
    auto hit = [&] {
        engine::SceneObject* bullet = &Bullet()->GetSceneObject();
        wall->OnTriggerEnter(ColliderOf(bullet));
        engine::SceneObject::DestroyImmediate(bullet);
        half();
    };
    half();
    EXPECT_FLOAT_EQ(gauge->GetTransform().LocalScale().x, 1) << "up from the start";
    EXPECT_FLOAT_EQ(fill.LocalPosition().x, bar->maxDistance) << "full";
    // With 4 HP a hit takes a quarter of the gauge. The fourth, after this loop, finishes the
    // wall.
    for (float left : {0.75f, 0.5f, 0.25f}) {
        hit();
        EXPECT_FLOAT_EQ(bar->CurrentProgress(), left);
        EXPECT_NEAR(fill.LocalPosition().x, left * bar->maxDistance, 1e-5);
    }
    hit();
    EXPECT_TRUE(wall->IsComplete());
    EXPECT_FLOAT_EQ(gauge->GetTransform().LocalScale().x, 0) << "gone with the target";
}

TEST_F(ObstaclesTest, ACoinTakenTwiceInOneFrameRaisesItsEventOnce) {
    // Listener and coin must share this one event object, or the raise would never reach the
    // listener.
    auto coinEvent = std::make_shared<Quillo::IntEvent>();
    std::vector<int> raised;
    auto* listener = engine::SceneObject::Create("Listener")->AddComponent<Quillo::IntEventListener>();
    listener->Event = coinEvent;
    listener->OnDisable();  // registered again, now that it has its event
    listener->OnEnable();
    listener->Response.AddListener([&raised](int value) { raised.push_back(value); });
    engine::SceneObject* object = engine::SceneObject::Create("Coin");
    auto* coin = object->AddComponent<Drizzle::CoinItem3D>();
    coin->InGameCoinEvent = coinEvent;
    auto* hand = engine::SceneObject::Create("Hand")->AddComponent<engine::BoxCollider2D>();
    // Tells whether the object still exists, which the raw pointer cannot do once the coin has
    // been destroyed.
    engine::Ref<engine::SceneObject> alive(object);
    coin->OnTriggerEnter2D(*hand);
    // No frame passes between the two contacts and the coin is removed only later, so the coin
    // itself has to remember that it was taken.
    coin->OnTriggerEnter2D(*hand);
    EXPECT_EQ(raised, std::vector<int>{5});
    Frames(10);
    EXPECT_FALSE(alive) << "the coin is gone 0.1 s later";
}

TEST_F(ObstaclesTest, ALanceStripesWithItsLengthAndVanishesOnlyForTheTopCollider) {
    engine::SceneObject* object = Thing("Lance");
    object->GetTransform().SetLocalScale({1, 1, 5});
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* lance = object->AddComponent<Drizzle::LanceItem>();
    lance->BeginLevel();
    ASSERT_TRUE(lance->mat);
    // A length of 5 gives 1.5 repeats, or 0.3 for each unit of length.
    EXPECT_FLOAT_EQ(lance->mat->GetTextureScale("_MainTex").y, 1.5f);
    // The two contacts that must fail come first, one with the wrong name and one with the right
    // name but not "DetectDisable". Only the last has both, and it turns the renderer off for good
    // as far as this test goes.
    lance->OnTriggerEnter(ColliderOf(Thing("ColliderBody", "Untagged", "DetectDisable")));
    EXPECT_TRUE(renderer->Enabled());
    lance->OnTriggerEnter(ColliderOf(Thing("ColliderTop", "Untagged", "Default")));
    EXPECT_TRUE(renderer->Enabled()) << "the name alone is not enough";
    lance->OnTriggerEnter(ColliderOf(Thing("ColliderTop", "Untagged", "DetectDisable")));
    EXPECT_FALSE(renderer->Enabled());
}

}  // namespace
}  // namespace game_test
