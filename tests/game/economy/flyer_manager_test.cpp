// The reward flyers: how an amount is split, the flight and the pool.
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/flyer_manager.h"
#include "game/economy/money_animation.h"
#include "tests/game/economy/economy_test_support.h"

namespace game_test {
namespace {

// Sets up a flyer manager on a 1080 by 1920 canvas with the real fly item template. Arrivals are
// collected in the order in which the flyers land, so their amounts can be compared with the
// expected shares.
class FlyerManagerTest : public EconomyTest {
protected:
    FlyerManagerTest() {
        auto* object = engine::SceneObject::Create("Flyers");
        auto* canvas = object->AddComponent<engine::RectTransform>();
        canvas->sizeDelta = {1080, 1920};
        // The object is switched off while the manager is added and its fields are set, so it
        // first becomes active with canvas and template in place.
        object->SetActive(false);
        manager = object->AddComponent<FlyerManager>();
        manager->canvasRect = canvas;
        manager->flyItemTemplate = engine::Resources::Load<engine::Template>("UI/FlyItem");
        object->SetActive(true);
    }

    struct Arrival {
        int amount;
        ITEM_TYPE type;
    };
    // Spawns between two viewport points; arrivals are recorded and handed back to the pool.
    void Spawn(int amount, int count, ITEM_TYPE type = ITEM_TYPE::CASH) {
        manager->SpawnAt({0.5f, 0.5f}, {1, 1}, amount, type, count,
                         [this](int cash, AutoFlyItem* item, ITEM_TYPE kind) {
                             arrivals.push_back({cash, kind});
                             // With a callback given, returning the flyer is the callback's job;
                             // without this line the pool's active count would not fall back to 0.
                             manager->ReturnPoolObject(&item->GetSceneObject());
                         });
    }
    std::vector<int> Amounts() const {
        std::vector<int> out;
        for (const Arrival& a : arrivals) out.push_back(a.amount);
        return out;
    }

    FlyerManager* manager = nullptr;
    std::vector<Arrival> arrivals;
};

TEST_F(FlyerManagerTest, TheAmountIsSplitOverTheFlyersAndTheLastCarriesTheRest) {
    // Shares use whole division: 7 over 5 gives 1 each, and the last takes 7 - 4 = 3. An amount
    // smaller than the count lowers the number of flyers, so 2 over five sends two flyers with 1
    // each. A zero amount or a zero count sends none.
    const struct {
        int amount, count;
        std::vector<int> shares;
    } cases[] = {
        {7, 5, {1, 1, 1, 1, 3}},
        {500, -1, {100, 100, 100, 100, 100}},  // -1: the manager's five
        {2, -1, {1, 1}},                       // a water pickup
        {0, 5, {}},
        {9, 0, {}},
    };
    for (const auto& c : cases) {
        arrivals.clear();
        Spawn(c.amount, c.count);
        Frames(90);
        EXPECT_EQ(Amounts(), c.shares) << c.amount << " over " << c.count;
        EXPECT_EQ(manager->Pool()->ActiveCount(), 0u) << "every flyer went home";
    }
}

TEST_F(FlyerManagerTest, FlyersLeaveOneFrameApartAndCarryTheirIcon) {
    Spawn(2, -1, ITEM_TYPE::WATER);
    // The first flyer leaves inside the spawn call itself, before any frame has run; the second
    // follows one frame later.
    EXPECT_EQ(manager->Pool()->ActiveCount(), 1u);
    Frames(1);
    EXPECT_EQ(manager->Pool()->ActiveCount(), 2u);
    Frames(90);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].type, ITEM_TYPE::WATER);
    EXPECT_EQ(arrivals[1].type, ITEM_TYPE::WATER);
}

TEST_F(FlyerManagerTest, AFlightBurstsForAThirdOfItsTimeAndLandsExactlyOnItsDestination) {
    AutoFlyItem* item = manager->Pool()->Get<AutoFlyItem>();
    ASSERT_NE(item, nullptr);
    // A flight time of 1 and a burst distance of 50 fix the limits below: 19 frames still fall in
    // the first third, and 69 frames are past the end.
    item->timer = 1;
    item->randomDistance = 50;
    int arrived = 0;
    const engine::Vec2 to{300.25f, -811.5f};
    item->Fly({10, 20}, to, 4, [&arrived](int, AutoFlyItem*, ITEM_TYPE) { ++arrived; });
    item->GetSceneObject().SetActive(true);
    auto* rect = item->GetComponent<engine::RectTransform>();
    Frames(19);
    const engine::Vec2 burst = rect->anchoredPosition;
    // The burst may shift each axis by up to 50 from the start point (10, 20); the extra 0.01
    // allows for float rounding.
    EXPECT_LE(std::abs(burst.x - 10), 50.01f);
    EXPECT_LE(std::abs(burst.y - 20), 50.01f) << "still bursting around its start";
    Frames(50);
    EXPECT_EQ(arrived, 1);
    // Compared without a tolerance: the flight has to end by setting the destination itself, not
    // by stopping close to it.
    EXPECT_EQ(rect->anchoredPosition.x, to.x);
    EXPECT_EQ(rect->anchoredPosition.y, to.y);
    Frames(10);
    EXPECT_EQ(arrived, 1) << "the callback runs once";
}

TEST_F(FlyerManagerTest, PausingTheAppSendsARunningFlyerHomeAtOnce) {
    manager->SpawnAt({0.2f, 0.2f}, 500, ITEM_TYPE::CASH, -1);
    Frames(2);
    // One flyer leaves in the call and one in each of the two frames, so three of the five are out
    // when the pause comes.
    ASSERT_EQ(manager->Pool()->ActiveCount(), 3u);
    engine->SendApplicationPause(true);
    // No frame runs between the pause and this check, so the flyer has to go back to the pool
    // within the pause call.
    EXPECT_EQ(manager->Pool()->ActiveCount(), 0u);
    engine->SendApplicationPause(false);
}

TEST_F(FlyerManagerTest, ViewportPointsBecomeCanvasPositionsFromTheCentre) {
    EXPECT_EQ(manager->ViewportToCanvasPosition({0.5f, 0.5f}), (engine::Vec2{0, 0}));
    // The offset from the centre is scaled by the canvas size: (0 - 0.5) * 1080 = -540 and (1 -
    // 0.5) * 1920 = 960, with y pointing up.
    EXPECT_EQ(manager->ViewportToCanvasPosition({0, 1}), (engine::Vec2{-540, 960}));
}

TEST_F(FlyerManagerTest, AMoneyIconFliesOnceAndRemovesItself) {
    auto* object = engine::SceneObject::Create("Coin");
    auto* animation = object->AddComponent<MoneyAnimation>();
    animation->tfRect = object->AddComponent<engine::RectTransform>();
    // The reference turns false once the object is destroyed, whereas the raw pointers must not be
    // used after that.
    engine::Ref<engine::SceneObject> coin(object);
    animation->FlyToPos({0, 0}, {100, 100});
    Frames(5);
    animation->FlyToPos({500, 500}, {100, 100});
    // The first flight runs from 0 to 100, so x stays well under 400; a restart from 500 would
    // show up here after no frame at all.
    EXPECT_LT(std::abs(animation->tfRect->anchoredPosition.x), 400.0f) << "the second call was ignored";
    Frames(90);
    EXPECT_FALSE(coin) << "gone on arrival";
}

}  // namespace
}  // namespace game_test
