// Water shooting: the sensor's wish, the grace period, bullets from the pool, their lifetime.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "game/level/pool_object_manager.h"
#include "game/runner/butllet_item.h"
#include "game/runner/detect_shooting.h"
#include "game/runner/water_effect_item.h"
#include "game/runner/watering_item.h"
#include "runner_test_support.h"

namespace game_test {
namespace {

using Status = Drizzle::ButlletItem::Status;

// Checks how water leaves the character and how the pooled objects find their way back. The
// fixture adds a pool manager with the bullet and splash templates, lets its pools fill, hangs a
// nozzle on the display and begins the level, so the tests start with a begun level that is not
// yet running. Some tests tick the whole level and count the active bullets, others call a single
// bullet, sensor or splash directly. Pool counts are the common evidence: an object that has ended
// must be inactive and back in its pool.
class ShootingTest : public RunnerTest {
protected:
    ShootingTest() {
        auto* poolObject = engine::SceneObject::Create("PoolObjectManager");
        pools = poolObject->AddComponent<PoolObjectManager>();
        // Both templates are set before the frames below, during which the pools are built from
        // them.
        pools->bulletTemplate = engine::Resources::Load<engine::Template>("Runner/Bullet");
        pools->waterTemplate = engine::Resources::Load<engine::Template>("Runner/Splash");
        Frames(3);  // the pools are built over the frames after the start
        // The nozzle, clear of the runner's own collider.
        auto* jet = engine::SceneObject::Create("Jet", &display->GetTransform());
        jet->GetTransform().SetLocalPosition({0, 1, 2});
        character->waterFX = jet->AddComponent<engine::ParticleSystem>();
        Begin();
    }

    // Dereferences the pool, so it may be called only once the pools have been built.
    SceneObjectPool& Bullets() { return *pools->BulletPool(); }
    int FiredIn(float seconds) {
        // Measures the net change in active bullets, so one that dies inside the window cancels
        // one that was fired. Keep the window shorter than a bullet's life of one second.
        const size_t before = Bullets().ActiveCount();
        Tick(static_cast<int>(seconds / DT));
        return static_cast<int>(Bullets().ActiveCount() - before);
    }

    PoolObjectManager* pools = nullptr;
};

// The wish to shoot is switched on by hand in each case, so a refusal must come from the level or
// the character. The three cases that do not fire each differ from the first in exactly one
// condition.
TEST_F(ShootingTest, BulletsLeaveOnlyWhileGroundedPlayingAndWithWater) {
    ASSERT_TRUE(pools->IsLoadDone());
    ASSERT_EQ(character->GetLevel(), level);
    ASSERT_EQ(Bullets().PooledCount(), 10u);
    struct Case {
        const char* what;
        bool playing, water, airborne;
        bool fires;
    };
    for (Case c :
         {Case{"grounded, playing, water", true, true, false, true},
          Case{"before the run", false, true, false, false}, Case{"empty tank", true, false, false, false},
          Case{"airborne", true, true, true, false}}) {
        // The firing case leaves three live bullets behind, which could die in a later case's
        // window and lower its count.
        Bullets().CleanUpObjects(false);
        level->state = c.playing ? Drizzle::Level::State::PLAYING : Drizzle::Level::State::PREPARE;
        level->waterAmount = c.water ? 10.0f : 0.0f;
        character->isJumping = c.airborne;
        character->isShooting = true;
        character->autoShoot = true;
        // Each case starts from the same shot timing. At 0.2 s plus a frame, shots are about 13
        // ticks apart: near ticks 1, 14 and 27, with the next near 40, so half a second holds
        // three.
        character->timeShoot = 0;
        // Bullets live a second: half a second shows how many left without any dying.
        const int fired = FiredIn(0.5f);
        if (c.fires)
            EXPECT_EQ(fired, 3) << c.what << ": one every 0.2 s and a frame";
        else
            EXPECT_EQ(fired, 0) << c.what;
    }
}

TEST_F(ShootingTest, ABulletDiesAfterItsSecondOrOnASolidHitAndGoesBackToThePool) {
    auto* bullet = pools->GetPoolBullet<Drizzle::ButlletItem>();
    ASSERT_NE(bullet, nullptr);
    bullet->GetSceneObject().SetActive(true);
    bullet->Shoot(25);
    EXPECT_EQ(Bullets().ActiveCount(), 1u);
    // No engine frame runs in this half, so the bullet's age comes from these two steps alone: 1.0
    // is kept and 1.01 ends it.
    bullet->Step(1.0f);
    EXPECT_EQ(bullet->s, Status::SHOOT) << "one second exactly is still alive";
    bullet->Step(0.01f);
    EXPECT_EQ(bullet->s, Status::DIE);
    EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Bullets().ActiveCount(), 0u);
    EXPECT_TRUE(bullet->body->IsKinematic());

    // Fired again from the pool, it flies down the track into a wall.
    auto* again = pools->GetPoolBullet<Drizzle::ButlletItem>();
    // Getting the same object back shows that it really returned to the pool and is the next one
    // handed out, although others are waiting there.
    ASSERT_EQ(again, bullet);
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider>()->size = {10, 10, 1};
    // The wall is one unit deep and centred on z 3, so its near face stands at 2.5.
    wall->GetTransform().SetPosition({0, 0, 3});
    again->GetTransform().SetPosition({0, 0, 0});
    again->GetSceneObject().SetActive(true);
    again->Shoot(25);
    Frames(30);
    EXPECT_EQ(again->s, Status::DIE) << "a quarter of a second down the track at 25 units a second";
    // The first life ended with the timer at 1.01, so this also shows that it restarts on reuse,
    // and that the wall rather than old age ended the flight.
    EXPECT_LT(again->currentTime, 0.5f);
    EXPECT_EQ(Bullets().ActiveCount(), 0u);
}

TEST_F(ShootingTest, TheGraceAccumulatesToHalfASecondWithOneDelayedStop) {
    StartRun();
    level->AddWater(10);
    character->OnSetAutoShoot(true);
    character->OnSetAutoShoot(false);
    character->OnSetAutoShoot(true);
    character->OnSetAutoShoot(false);
    character->OnSetAutoShoot(true);
    character->OnSetAutoShoot(false);
    EXPECT_FLOAT_EQ(character->timeWaitStopShoot, 0.5f) << "0.2 three times, capped";
    EXPECT_TRUE(character->isShooting);
    // Drops what was traced so far, so the count at the end covers only the wait.
    TakeTrace();
    float seconds = 0;
    // The two second bound ends the loop if the stop never comes.
    while (character->isShooting && seconds < 2) {
        Tick();
        seconds += DT;
    }
    EXPECT_NEAR(seconds, 0.5f, 2 * DT);
    EXPECT_FALSE(character->IsWaitingforStopShoot);
    EXPECT_EQ(TakeTrace("spray").size(), 1u) << "one stop";
}

// The list is filled by hand, without physics, with one entry per collider inside. The wish has to
// outlast the removal of one of two entries, yet end when the target is complete even though it is
// still listed.
TEST_F(ShootingTest, TheSensorWishesWhileAnUnfinishedTargetIsListed) {
    auto* sensor = engine::SceneObject::Create("Sensor")->AddComponent<Drizzle::DetectShooting>();
    sensor->mainCharater = character;
    level->AddItem(sensor);
    auto* target = engine::SceneObject::Create("Plant")->AddComponent<Drizzle::WateringItem>();
    level->AddItem(target);
    sensor->listObjects.emplace_back(target);
    sensor->listObjects.emplace_back(target);  // two of its colliders are inside
    sensor->CheckList();
    EXPECT_TRUE(sensor->GetShoot());
    EXPECT_TRUE(character->CanShoot());
    sensor->listObjects.pop_back();
    sensor->CheckList();
    EXPECT_TRUE(sensor->GetShoot()) << "still listed once";
    target->complete = true;
    sensor->CheckList();
    EXPECT_FALSE(sensor->GetShoot()) << "a finished target stops counting while listed";
    EXPECT_FALSE(character->CanShoot());
}

TEST_F(ShootingTest, ASplashShownTwiceGoesBackASecondAfterItsLastShowing) {
    auto* splash = pools->GetPoolWater<Drizzle::WaterEffectItem>();
    ASSERT_NE(splash, nullptr);
    splash->GetSceneObject().SetActive(true);
    // Counted while the splash is out, so its return makes exactly one more. Two showings must not
    // put it back twice.
    const size_t pooled = pools->WaterPool()->PooledCount();
    splash->OnShowEffect();
    Frames(30);
    splash->OnShowEffect();
    // 75 frames after the first showing but only 45, or 0.75 s, after the second: the second
    // showing has to restart the wait.
    Frames(45);
    EXPECT_TRUE(splash->GetSceneObject().ActiveSelf()) << "1.25 s after the first showing";
    Frames(20);
    EXPECT_FALSE(splash->GetSceneObject().ActiveSelf()) << "1.08 s after the second";
    EXPECT_EQ(pools->WaterPool()->PooledCount(), pooled + 1);
}

}  // namespace
}  // namespace game_test
