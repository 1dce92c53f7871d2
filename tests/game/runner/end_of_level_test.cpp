/*
 * Runs the end of a level from the moment the character touches the flower until the win is set,
 * and checks the signs climbed, the money paid and the closing animation. The fixture builds a
 * flower with a chosen number of signs and hooks it to the level; a test then begins the level,
 * plays it, fires the flower's trigger by hand and steps frames. Progress is read back from the
 * trace and from the level's money. The table tests tear down flower, level and character after a
 * case, so money and end flags do not carry over. The last test checks a single platform without
 * the pouring.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/runner/end_flower.h"
#include "game/runner/multiple_item.h"
#include "runner_items_test_support.h"

namespace game_test {
namespace {

class EndOfLevelTest : public RunnerItemsTest {
protected:
    // Has to be called again after the level is replaced, because it hooks the new flower to
    // whatever level the fixture holds at that moment. The signs are children of the flower's
    // object, while the end camera is an object of its own.
    Drizzle::EndFlower* Flower(int signs) {
        engine::SceneObject* object = Thing("Flower", "Untagged", "Default", false);
        auto* flower = object->AddComponent<Drizzle::EndFlower>();
        for (int i = 0; i < signs; ++i)
            flower->objMultiples.push_back(engine::SceneObject::Create("Sign", &object->GetTransform()));
        flower->endCamera = engine::SceneObject::Create("EndCam")->AddComponent<engine::VirtualCamera>();
        level->endFlower = flower;
        return flower;
    }
    // Runs the level's frames until the character's end-water sequence has set the win.
    void PourUntilWon() {
        // The cap of 600 frames, ten seconds at 1/60, keeps a sequence that never wins from
        // hanging the run. Reaching it reports nothing here; the callers' checks on signs, money
        // or animation have to catch it.
        for (int i = 0; i < 600 && !character->IsWin(); ++i) {
            level->UpdateLevel(1.0f / 60.0f);
            Frames(1);
        }
    }
    // Lists the multipliers in the order they were reached. It relies on taking a trace also
    // emptying it, since a later case expects only its own numbers.
    std::vector<int> Multiples() {
        std::vector<int> shown;
        for (const auto& e : TakeTrace("end_multiple")) shown.push_back(e["mul"].get<int>());
        return shown;
    }
    // Both ends are included: Range(2, 4) gives 2, 3, 4.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }
};

TEST_F(EndOfLevelTest, PouringTheTankClimbsTheSignsAndPaysForEach) {
    struct Case {
        int signs;
        float tank;
        std::vector<int> shown;
        int money;
    };
    // The first sign is x2 and a sign pays five times its number. Ten units of water climb ten
    // signs, 5 * (2 + ... + 11) = 325. With three signs the signs run out first, 5 * (2 + 3 + 4) =
    // 45, and with five units the water does, 5 * (2 + ... + 6) = 100.
    const std::vector<Case> cases = {
        {10, 10, Range(2, 11), 325}, {3, 10, Range(2, 4), 45}, {10, 5, Range(2, 6), 100}};
    for (const Case& c : cases) {
        auto* flower = Flower(c.signs);
        Begin(c.tank - level->waterAmount);
        Play();
        int before = level->MoneyInLevel();
        flower->OnTriggerEnter(ColliderOf(&character->GetSceneObject()));
        ASSERT_TRUE(level->isEndWater);
        PourUntilWon();
        EXPECT_EQ(Multiples(), c.shown) << c.signs << " signs, tank " << c.tank;
        EXPECT_EQ(level->MoneyInLevel() - before, c.money) << c.signs << " signs, tank " << c.tank;
        // The next case is a fresh level.
        engine::SceneObject::DestroyImmediate(&flower->GetSceneObject());
        engine::SceneObject::DestroyImmediate(&level->GetSceneObject());
        // The fixture's level pointer is replaced before the character is remade, so no later step
        // works with the destroyed level.
        level = engine::SceneObject::Create("Level")->AddComponent<Drizzle::Level>();
        engine::SceneObject::DestroyImmediate(&character->GetSceneObject());
        RemakeCharacter();
    }
}

// The limit is inclusive: 2 of 10 units ends in "idle", while 1.9 ends in "sald". Even an empty
// tank is paid for the first sign, x2, which gives 10.
TEST_F(EndOfLevelTest, TheEndingDependsOnArrivingWithAFifthOfTheTank) {
    struct Case {
        float tank;
        const char* ending;
        int money;
    };
    // The level drains on through the low-water ending's 0.2 s wait, so 1.9 reaches x4.
    for (const Case& c : {Case{0, "sald", 10}, Case{2, "idle", 10 + 15}, Case{1.9f, "sald", 10 + 15 + 20}}) {
        auto* flower = Flower(10);
        Begin(c.tank);
        Play();
        flower->OnTriggerEnter(ColliderOf(&character->GetSceneObject()));
        PourUntilWon();
        Frames(2);
        EXPECT_EQ(StateOf(characterAnimator), c.ending) << "tank " << c.tank;
        // The total is compared directly, without a starting value, because a case begins on a
        // level that has earned nothing.
        EXPECT_EQ(level->MoneyInLevel(), c.money) << "tank " << c.tank;
        engine::SceneObject::DestroyImmediate(&flower->GetSceneObject());
        engine::SceneObject::DestroyImmediate(&level->GetSceneObject());
        level = engine::SceneObject::Create("Level")->AddComponent<Drizzle::Level>();
        engine::SceneObject::DestroyImmediate(&character->GetSceneObject());
        RemakeCharacter();
    }
}

TEST_F(EndOfLevelTest, TheFlowerStartsTheEndOnceAndOnlyForTheCharactersBody) {
    auto* flower = Flower(10);
    Begin();
    Play();
    flower->OnTriggerEnter(ColliderOf(Thing("Bee", "Untagged")));
    EXPECT_FALSE(level->isEndWater);
    flower->OnTriggerEnter(ColliderOf(&character->GetSceneObject()));
    EXPECT_TRUE(flower->isActive);
    EXPECT_TRUE(character->isInTriggerEndWater);
    float x = character->display->GetTransform().LocalPosition().x;
    engine::PointerEventData press;
    press.pointerPressRaycast.worldPosition = {0, 0, 0};
    // The press matters: without a finger down a drag would not steer anyway, and the check below
    // would prove nothing about the end sequence.
    level->OnPointerDown(press);
    engine::PointerEventData drag;
    drag.pointerCurrentRaycast.worldPosition = {2, 0, 0};
    level->OnDrag(drag);
    EXPECT_EQ(character->display->GetTransform().LocalPosition().x, x) << "no steering at the end";
}

TEST_F(EndOfLevelTest, APlatformIsColouredAndLabelledByItsMultiplier) {
    engine::SceneObject* object = engine::SceneObject::Create("Platform");
    auto* platform = object->AddComponent<Drizzle::MultipleItem>();
    engine::SceneObject* slab = engine::SceneObject::Create("Slab", &object->GetTransform());
    auto* renderer = slab->AddComponent<engine::MeshRenderer>();
    auto* label =
        engine::SceneObject::Create("Label", &object->GetTransform())->AddComponent<engine::Label>();
    label->GetSceneObject().SetActive(false);
    platform->platformRender = {renderer};
    platform->txtPosition = {label};
    platform->tfPlatform = {slab};
    // An ID of 3 becomes the multiplier 5, two higher, which both the label and GetID() report. It
    // also selects the second of the two colours.
    platform->ID = 3;
    const engine::Color second{0, 0.5f, 1, 1};
    platform->colorList = {engine::Color::White(), second};
    platform->BeginLevel();
    EXPECT_EQ(renderer->GetMaterialColor("_Color"), second);
    EXPECT_EQ(label->text, "x5");
    EXPECT_TRUE(label->GetSceneObject().ActiveSelf());
    // Only the bound is checked: the slab may sit anywhere up to 1.5 to either side.
    EXPECT_LE(std::abs(slab->GetTransform().LocalPosition().x), 1.5f);
    EXPECT_EQ(platform->GetID(), 5);
}

}  // namespace
}  // namespace game_test
