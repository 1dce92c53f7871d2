// The stored balance and the unlock price rule.
#include "game/core/offline_data.h"
#include "game/platform/basic_event_listener.h"
#include "tests/game/economy/economy_test_support.h"

namespace game_test {
namespace {

using MetaControllerTest = EconomyTest;

TEST_F(MetaControllerTest, PricesGrowByTheStepFromAHundred) {
    MetaController* meta = MakeMeta();
    // The price is 100 + 2000 * position, so position 2 costs 4100. Positions below 0 are priced
    // like 0.
    const struct { int position, price; } cases[] = {{-3, 100}, {0, 100}, {1, 2100}, {2, 4100}};
    for (const auto& c : cases) EXPECT_EQ(meta->GetCurrentPrice(c.position), c.price) << c.position;
}

TEST_F(MetaControllerTest, AFreshInstallHasNoMoneyAndAHundredIsJustEnoughForTheFirstUnlock) {
    MetaController* meta = MakeMeta();
    EXPECT_EQ(meta->Money(), 0);
    EXPECT_FALSE(meta->IsEoughMoneyToUnlockNext());
    meta->SetMoney(99);
    EXPECT_FALSE(meta->IsEoughMoneyToUnlockNext());
    // The comparison includes equality: 99 is too little for a price of 100, while exactly 100 is
    // enough.
    meta->SetMoney(100);
    EXPECT_TRUE(meta->IsEoughMoneyToUnlockNext());
    // The stored unlock count serves as the position of the next item, so 1 raises the price to
    // 2100 while the balance stays at 100.
    GeneralGame::OfflineData::SetInt("ITEMUNLOCK", 1);
    EXPECT_FALSE(meta->IsEoughMoneyToUnlockNext()) << "the second item costs 2100";
}

TEST_F(MetaControllerTest, AChangeIsStoredTracedAndAnnouncedAndTheSameBalanceAgainIsNot) {
    MetaController* meta = MakeMeta();
    TakeTrace();
    meta->Credit(250);
    meta->Credit(0);
    // 250 - 1000 would be -750; the balance is held at 0, and this still counts as a change and is
    // traced.
    meta->Credit(-1000);
    auto money = TakeTrace("money");
    ASSERT_EQ(money.size(), 2u) << "crediting 0 stores nothing";
    EXPECT_EQ(money[0]["balance"], 250);
    EXPECT_EQ(money[1]["balance"], 0) << "never stored below 0";
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::StoredSettings::Current().GetInt("SAVE_MONEY", -1), 0);
}

TEST_F(MetaControllerTest, TheChangeEventIsRaisedOnceAtStartAfterAFrame) {
    GeneralGame::OfflineData::SetInt("SAVE_MONEY", 1234);
    MetaController* meta = MakeMeta();
    int raised = 0;
    auto* listener = engine::SceneObject::Create("Listener")->AddComponent<Quillo::BasicEventListener>();
    listener->Event = changed;
    listener->Response.AddListener([&raised] { ++raised; });
    // Registering after the controller is active is still in time, because the opening raise waits
    // until a frame has passed. No balance changes in this test, so the single raise is the one
    // made at start.
    changed->RegisterListener(listener);
    Frames(1);
    EXPECT_EQ(raised, 0);
    Frames(2);
    EXPECT_EQ(raised, 1);
    Frames(5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(meta->Money(), 1234);
}

TEST_F(MetaControllerTest, TheBalanceSurvivesARestart) {
    MetaController* meta = MakeMeta();
    meta->Credit(700);
    // Closing and reopening the store plays the part of a restart; the controller object itself is
    // kept.
    engine::StoredSettings::Current().Close();
    engine::StoredSettings::Current().Open(data.path / "store");
    EXPECT_EQ(meta->Money(), 700);
}

}  // namespace
}  // namespace game_test
