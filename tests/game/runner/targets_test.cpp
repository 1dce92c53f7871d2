/*
 * Checks what water does to the targets along the track, from the shared hit counting to the
 * particular effects of wheel, fire, spring, wall, oil and growing tree. A test builds a target
 * with its HP and parts, begins the level, then hands bullets to OnTriggerEnter directly instead
 * of waiting for physics. The base class turns each counted hit into a remaining fraction and
 * finishes at zero; ProbeTarget records those reports, and the other targets show them as angle,
 * size, force or scale. Some effects are immediate, while others need UpdateLevel calls or engine
 * frames before they can be checked.
 */
#include <memory>
#include <vector>

#include "engine/anim/camera_brain.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/runner/fire_item.h"
#include "game/runner/grow_tree.h"
#include "game/runner/oil_item.h"
#include "game/runner/spring_bounce_tree.h"
#include "game/runner/wall_of_cubes.h"
#include "game/runner/water_wheel_item.h"
#include "game/ui/emoji.h"
#include "runner_items_test_support.h"

namespace game_test {
namespace {

using Events = std::vector<std::string>;

// Records what the base target reports to its subclass.
class ProbeTarget : public Drizzle::WateringItem {
public:
    // The reported fractions in order of arrival, so a missing or an extra report shows as well as
    // a wrong one.
    std::vector<float> progress;
    int finishes = 0;
    void UpdateProgress(float p) override { progress.push_back(p); }
    void TriggerFinish() override {
        // The base finish still runs, so the probe counts finishes without replacing what they do.
        WateringItem::TriggerFinish();
        finishes += 1;
    }
};

class TargetsTest : public RunnerItemsTest {
protected:
    template <class T>
    T* Target(const char* name, int hp) {
        engine::SceneObject* object = Thing(name, "Shooting", "Default", true);
        auto* target = object->AddComponent<T>();
        // Set before the test calls Begin, so the level begins with this count: with HP 2,
        // currentTarget stands at 2 afterwards.
        target->HP = hp;
        return target;
    }
    // One bullet's hit; the bullet is gone at once, so later frames add no hit of the physics' own.
    void Hit(Drizzle::WateringItem* target) {
        engine::SceneObject& bullet = Bullet()->GetSceneObject();
        target->OnTriggerEnter(ColliderOf(&bullet));
        engine::SceneObject::DestroyImmediate(&bullet);
    }
};

// The fraction is the hits still missing divided by HP: with HP 4 the first hit leaves 3 of 4, or
// 0.75, and the fourth leaves 0 and finishes.
TEST_F(TargetsTest, EachHitReportsTheFractionStillNeededAndTheLastOneFinishes) {
    struct Case {
        int hp;
        std::vector<float> progress;
    };
    for (const Case& c : {Case{2, {0.5f, 0.0f}}, Case{1, {0.0f}}, Case{4, {0.75f, 0.5f, 0.25f, 0.0f}}}) {
        auto* target = Target<ProbeTarget>("Plant", c.hp);
        Begin();
        for (int i = 0; i < c.hp; ++i) {
            EXPECT_EQ(target->finishes, 0) << "HP " << c.hp << " finished early";
            Hit(target);
        }
        // Exact comparison works because halves and quarters have exact float values. An HP of 3
        // would need a tolerance.
        EXPECT_EQ(target->progress, c.progress) << "HP " << c.hp;
        EXPECT_EQ(target->finishes, 1);
        EXPECT_TRUE(target->IsComplete());
        // The cases share one level, so the old target goes before the next Begin.
        engine::SceneObject::DestroyImmediate(&target->GetSceneObject());
    }
}

TEST_F(TargetsTest, AFinishedTargetIgnoresHitsAndLeavesTheBulletFlying) {
    auto* target = Target<ProbeTarget>("Plant", 1);
    Begin();
    // Made by hand instead of through Hit, which destroys its bullet, because the bullet's state
    // is read afterwards.
    Drizzle::ButlletItem* first = Bullet();
    target->OnTriggerEnter(ColliderOf(&first->GetSceneObject()));
    EXPECT_EQ(first->s, Drizzle::ButlletItem::Status::DIE) << "a counted hit ends the bullet";

    Drizzle::ButlletItem* late = Bullet();
    target->OnTriggerEnter(ColliderOf(&late->GetSceneObject()));
    EXPECT_EQ(late->s, Drizzle::ButlletItem::Status::SHOOT);
    EXPECT_EQ(target->progress.size(), 1u);
    EXPECT_EQ(target->finishes, 1);
}

TEST_F(TargetsTest, OnlyBulletsCountAndOnlyOnceTheLevelIsSet) {
    auto* target = Target<ProbeTarget>("Plant", 2);
    Hit(target);
    EXPECT_TRUE(target->progress.empty()) << "before the level begins";
    Begin();
    target->OnTriggerEnter(ColliderOf(Thing("Stone")));
    // The stone is untagged and the character is tagged Player, so both are colliders that touch
    // the target without being bullets.
    target->OnTriggerEnter(ColliderOf(&character->GetSceneObject()));
    EXPECT_TRUE(target->progress.empty());
    // Still the full count, so the hit before the level began was not saved up either.
    EXPECT_EQ(target->currentTarget, 2);
}

TEST_F(TargetsTest, BonusMoneyGoesToTheLevelAndTheStoredBalanceWithACollectSound) {
    struct Case {
        int bonus;
        int money;
        std::vector<int> credited;
        const char* soundPrefix;
    };
    for (const Case& c : {Case{0, 0, {}, "SFX_PLANT_"}, Case{50, 50, {50}, "SFX_COLLECT_"}}) {
        // The money handler appends to one list for the whole test, so each case has to start from
        // an empty one.
        credited.clear();
        auto* target = Target<ProbeTarget>("Plant", 1);
        target->bonusMoney = c.bonus;
        int before = level->MoneyInLevel();
        Begin();
        Hit(target);
        // Begin emptied the trace, so the first event here belongs to the hit.
        Events events = TakeEvents();
        EXPECT_EQ(level->MoneyInLevel() - before, c.money) << "bonus " << c.bonus;
        // Without a bonus the handler is not called at all, so the list stays empty rather than
        // holding a 0.
        EXPECT_EQ(credited, c.credited) << "bonus " << c.bonus;
        // Stops the test here when events are missing, since the next lines index the first three.
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[0], "haptic Success");
        // rfind from position 0 can match only at the start, which makes this a prefix test: the
        // rest of the sound's name is left open.
        EXPECT_EQ(events[1].rfind(std::string("sound ") + c.soundPrefix, 0), 0u) << events[1];
        EXPECT_EQ(events[2], "target_done");
        engine::SceneObject::DestroyImmediate(&target->GetSceneObject());
    }
}

TEST_F(TargetsTest, AFinishWithAPauseCameraHoldsTheRunUntilItsAnimationIsDone) {
    auto* target = Target<ProbeTarget>("Gate", 1);
    auto* pause = engine::SceneObject::Create("PauseCam")->AddComponent<engine::VirtualCamera>();
    target->animationPauseVC = pause;
    Begin();
    // Sets PLAYING directly, without a touch, so the return to PLAYING below can be told from the
    // state before the run.
    Play();
    Hit(target);
    EXPECT_EQ(level->state, Drizzle::Level::State::WAITING);
    EXPECT_EQ(level->ActiveCamera(), pause);
    // Called by hand in place of the animation's end. Until then the level stays in WAITING.
    target->OnAnimationDone();
    EXPECT_EQ(level->state, Drizzle::Level::State::PLAYING);
}

// The aim ends at 180 after HP hits. With HP 2 and a step of 27.5 it starts from 125, then goes to
// 152.5 and 180.
TEST_F(TargetsTest, TheWaterWheelAimsAStepFurtherEachHitAndTurnsThere) {
    auto* wheel = Target<Drizzle::WaterWheelItem>("Wheel", 2);
    engine::SceneObject* rotor = engine::SceneObject::Create("Rotor", &wheel->GetTransform());
    wheel->tfRotate = rotor;
    Begin();
    EXPECT_FLOAT_EQ(wheel->step, 27.5f);
    Hit(wheel);
    EXPECT_FLOAT_EQ(wheel->currentRotate, 152.5f);
    Hit(wheel);
    EXPECT_FLOAT_EQ(wheel->currentRotate, 180.0f);
    // Hits move only the aim, and the turning happens here. The 55 degrees from 125 to 180 at 80 a
    // second take about 0.69 s, so one second of updates is enough.
    for (int i = 0; i < 60; ++i) wheel->UpdateLevel(1.0f / 60.0f);
    EXPECT_GE(wheel->currentMove, 180.0f);
    // The wheel stops on the first update at or past its aim, so it may overshoot by up to 80 /
    // 60, about 1.33 degrees.
    EXPECT_LT(wheel->currentMove, 180.0f + 80.0f / 60.0f) << "stops within one frame's turn";
}

TEST_F(TargetsTest, AFireShrinksWithEachHitAndGoesOutWithItsDeadlyArea) {
    auto* fire = Target<Drizzle::FireItem>("Fire", 2);
    auto* flames =
        engine::SceneObject::Create("Flames", &fire->GetTransform())->AddComponent<engine::ParticleSystem>();
    engine::SceneObject* zone = engine::SceneObject::Create("DeadZone", &fire->GetTransform());
    fire->fireFXs = {flames};
    fire->deadZone = zone;
    // The flames have to be burning first, or the check that they stopped would prove nothing.
    flames->Play();
    Begin();
    Hit(fire);
    EXPECT_FLOAT_EQ(flames->main.startSize.constantMax, 1.25f);
    Hit(fire);
    // The size does not go down to zero at the last hit, so the fire is put out by stopping the
    // particles.
    EXPECT_FLOAT_EQ(flames->main.startSize.constantMax, 0.25f);
    EXPECT_FALSE(flames->IsPlaying());
    EXPECT_FALSE(zone->ActiveSelf());
}

// The force follows the share of water received: 0 of 2 hits gives 0, 1 of 2 gives 50 and 2 of 2
// gives 100.
TEST_F(TargetsTest, ASpringTreeBouncesHarderTheMoreItIsWatered) {
    auto* tree = Target<Drizzle::SpringBounceTree>("Spring", 2);
    Begin();
    EXPECT_FLOAT_EQ(tree->BoucingForce(), 0.0f);
    Hit(tree);
    EXPECT_FLOAT_EQ(tree->BoucingForce(), 50.0f);
    Hit(tree);
    EXPECT_FLOAT_EQ(tree->BoucingForce(), 100.0f);
}

TEST_F(TargetsTest, AWallBurstsItsCubesAroundThePreviousHit) {
    auto* wall = Target<Drizzle::WallOfCubes>("Wall", 2);
    wall->body = wall->GetSceneObject().GetComponent<engine::Rigidbody>();
    // These references turn false once their object is destroyed, which the last check relies on.
    // Plain pointers would dangle there.
    std::vector<engine::Ref<engine::SceneObject>> cubes;
    for (int i = 0; i < 3; ++i) {
        auto* cube = engine::SceneObject::Create("Cube", &wall->GetTransform());
        // The cubes get a collider but no body, so a body found on them later was added by the
        // burst.
        cube->AddComponent<engine::BoxCollider>();
        cubes.push_back(cube);
    }
    wall->listBrick = cubes;
    Begin();
    Drizzle::ButlletItem* first = Bullet();
    // Placed off the origin so that this hit can be told from the second one, whose bullet is left
    // where it was created.
    first->GetTransform().SetPosition({0.5f, 1.5f, -1});
    wall->OnTriggerEnter(ColliderOf(&first->GetSceneObject()));
    EXPECT_FLOAT_EQ(wall->explosionPos.y, 1.5f) << "the burst centres on the hit before the last";
    Hit(wall);
    for (auto& cube : cubes) {
        ASSERT_TRUE(cube);
        EXPECT_NE(cube->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_EQ(cube->Layer(), 9);
    }
    // The wall's body is checked only after a frame has passed, not straight after the hit.
    Frames(1);
    EXPECT_FALSE(wall->body) << "the wall's own body is gone";
    // Together with the frame above this is 101 frames, about 1.68 s, just past the cubes' 1.5 s.
    Frames(100);
    for (auto& cube : cubes) EXPECT_FALSE(cube) << "cubes are destroyed 1.5 s later";
}

TEST_F(TargetsTest, AnOilBlobWashedMidLegStopsThereAndTurnsItsBubbleToTheCamera) {
    auto* oil = Target<Drizzle::OilItem>("Oil", 1);
    engine::SceneObject* a = engine::SceneObject::Create("A");
    engine::SceneObject* b = engine::SceneObject::Create("B");
    b->GetTransform().SetPosition({4, 0, 0});
    engine::SceneObject* blob = engine::SceneObject::Create("Blob");
    auto* bubble = engine::SceneObject::Create("Emoji", &blob->GetTransform())->AddComponent<Emoji>();
    bubble->GetTransform().SetLocalPosition({0, 1.7f, 0});
    bubble->isNewEmoji = false;  // GOOD or HAPPY, nothing else
    // Five separate sprites, so comparing the pointers below tells which one is shown.
    for (int i = 0; i < 5; ++i) bubble->_listEmoji.push_back(std::make_shared<engine::Sprite>());
    bubble->_sprireRender = bubble->GetSceneObject().AddComponent<engine::SpriteRenderer>();
    bubble->_animEmoji = bubble->GetSceneObject().AddComponent<engine::Animator>();  // busy while it shows
    engine::SceneObject* rig = engine::SceneObject::Create("CameraRig");
    // Above, behind and to the side of the blob, so a bubble that was never turned would fail the
    // direction check.
    rig->GetTransform().SetPosition({1, 6, -8});
    level->brainCam = rig->AddComponent<engine::CameraBrain>();
    oil->tfPos1 = a;
    oil->tfPos2 = b;
    oil->tfMoving = blob;
    oil->emoji = bubble;
    Begin();
    oil->UpdateLevel(1.0f);
    EXPECT_FLOAT_EQ(blob->GetTransform().Position().x, 2.0f) << "halfway through a 2 s leg";
    EXPECT_FALSE(bubble->IsAnimation());
    Hit(oil);
    // A second more would have finished the leg at x 4, so staying at 2 shows that the wash
    // stopped it.
    oil->UpdateLevel(1.0f);
    EXPECT_FLOAT_EQ(blob->GetTransform().Position().x, 2.0f);
    const engine::Vec3 toCamera =
        (rig->GetTransform().Position() - bubble->GetTransform().Position()).Normalized();
    // A dot product above 0.999 allows the bubble to be about 2.5 degrees off the camera.
    EXPECT_GT(engine::Vec3::Dot(bubble->GetTransform().Forward(), toCamera), 0.999f);
    const auto& shown = bubble->_sprireRender->sprite;
    EXPECT_TRUE(shown == bubble->_listEmoji[0] || shown == bubble->_listEmoji[4]) << "GOOD or HAPPY";
    EXPECT_TRUE(bubble->IsAnimation());
}

// The trunk's z scale is the share of hits received, 0 then 0.5 then 1. It grows over engine
// frames, so each hit is followed by some before the check.
TEST_F(TargetsTest, AGrowTreeStartsFlatAndReachesAcrossWhenFinished) {
    auto* tree = Target<Drizzle::GrowTree>("Bridge", 2);
    engine::SceneObject* grow = engine::SceneObject::Create("Grow", &tree->GetTransform());
    engine::SceneObject* danger = engine::SceneObject::Create("Danger", &tree->GetTransform());
    tree->objGrow = grow;
    tree->objDisable = danger;
    Begin();
    EXPECT_EQ(grow->GetTransform().LocalScale().z, 0.0f);
    Hit(tree);
    Frames(10);
    EXPECT_FLOAT_EQ(grow->GetTransform().LocalScale().z, 0.5f);
    EXPECT_FLOAT_EQ(danger->GetTransform().LocalPosition().z, 3.0f) << "the danger moves ahead of the trunk";
    Hit(tree);
    // 20 frames are about 0.33 s, enough to pass the 0.2 s delay before the danger is switched
    // off.
    Frames(20);
    EXPECT_FLOAT_EQ(grow->GetTransform().LocalScale().z, 1.0f);
    EXPECT_FALSE(danger->ActiveSelf()) << "the river is safe 0.2 s after the bridge is whole";
}

}  // namespace
}  // namespace game_test
