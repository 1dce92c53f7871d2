/*
 * Exercises the generic level and item bases through TestLevel and TestItem, whose hooks write to
 * one shared journal. Most tests set up items, empty the journal, drive the level by hand and
 * compare the exact sequence of calls with the list of registered items. Deletion has two steps:
 * Delete only marks an item, and a later update walk ends, detaches and unlists it, while its
 * object goes at the end of the frame. The rest covers touch gating, win and loss reports, and the
 * loading and spawning of templates.
 */
#include "game/level/level_generic.h"

#include <set>

#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_types.h"
#include "game/platform/game_application_desktop.h"
#include "level_test_support.h"

namespace game_test {
namespace {

using Journal = std::vector<std::string>;

TEST_F(LevelTest, AnItemDeletedInItsOwnUpdateIsSkippedUntilTheNextUpdateRemovesIt) {
    TestItem* a = Item("A");
    TestItem* b = Item("B");
    level->AddItem(a);
    level->AddItem(b);
    // Deletes the item while the level is walking its list, which is why Delete must not take it
    // out of the list at once.
    a->onUpdate = [](TestItem& self) { self.Delete(); };
    // Adding the items logged their begin calls; this drops them so that the next comparison holds
    // only the updates.
    TakeJournal();

    level->UpdateLevel(0.016f);
    level->FixedUpdateLevel(0.02f);
    level->LateUpdateLevel(0.016f);
    // A logs its update before it deletes itself. From then on the mark keeps it out of the fixed
    // and late passes, though it is still listed.
    EXPECT_EQ(TakeJournal(), (Journal{"A.update", "B.update", "B.fixed", "B.late"}));
    EXPECT_EQ(Listed(), (std::vector<TestItem*>{a, b})) << "still listed until the next frame";
    EXPECT_EQ(a->GetLevel(), level);

    // The raw pointer dangles once the object is destroyed, so a Ref is kept to see that happen.
    // It is still set right after the update, because destruction waits for the end of the frame.
    engine::Ref<TestItem> gone(a);
    level->UpdateLevel(0.016f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.end", "B.update"}));
    EXPECT_EQ(Listed(), (std::vector<TestItem*>{b}));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->GetLevel(), nullptr) << "detached";
    Frames(1);
    EXPECT_FALSE(gone) << "its object destroyed";
}

TEST_F(LevelTest, UpdateWalkDropsGoneItemsAndKeepsItemsAddedDuringItBehind) {
    TestItem* a = Item("A");
    TestItem* b = Item("B");
    TestItem* c = Item("C");
    TestItem* late = Item("Late");
    for (TestItem* item : {a, b, c}) level->AddItem(item);
    a->Delete();
    // Runs on every update of B, so Late is added twice in this test. The first time the list
    // grows during the walk; the second time Late is already listed.
    b->onUpdate = [this, late](TestItem&) { level->AddItem(late); };
    // Destroyed behind the level's back, without Delete: the list keeps an entry that no longer
    // leads to an item, and there is nothing left to call end on.
    engine::SceneObject::DestroyImmediate(&c->GetSceneObject());
    TakeJournal();

    level->UpdateLevel(0.016f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.end", "B.update", "Late.begin"}))
        << "the gone item is dropped without a call; the new one is begun, not updated";
    EXPECT_EQ(Listed(), (std::vector<TestItem*>{b, late}));
    level->UpdateLevel(0.016f);
    EXPECT_EQ(TakeJournal(), (Journal{"B.update", "Late.begin", "Late.update"}))
        << "updated from the next frame on (B adds it again: begun again, listed once)";
    EXPECT_EQ(Listed(), (std::vector<TestItem*>{b, late}));
}

TEST_F(LevelTest, AddingAListedItemBeginsItAgainAndRevivesADeletedOne) {
    TestItem* a = Item("A");
    level->AddItem(a);
    a->Delete();
    // The item is still listed with its mark set. Adding it clears the mark and begins it again,
    // without a second entry.
    level->AddItem(a);
    EXPECT_EQ(TakeJournal(), (Journal{"A.begin", "A.begin"}));
    EXPECT_EQ(Listed().size(), 1u);
    EXPECT_FALSE(a->IsDeleted());
}

TEST_F(LevelTest, BeginLevelRegistersTheActiveItemsOfTheLoadedScenesReadsItsDataAndOpensTouch) {
    TestItem* first = Item("First");
    TestItem* hidden = Item("Hidden");
    hidden->GetSceneObject().SetActive(false);
    TestItem* disabled = Item("Disabled");
    disabled->SetEnabled(false);
    // Sits below First in the hierarchy, so it is found only if the search goes down into
    // children.
    TestItem* child = engine::SceneObject::Create("Child", &first->GetTransform())->AddComponent<TestItem>();
    level->data = std::make_shared<engine::TextAsset>("trees 3");
    TakeJournal();

    level->BeginLevel(false);
    EXPECT_EQ(Listed(), (std::vector<TestItem*>{first, child})) << "scene order, parents first";
    EXPECT_EQ(TakeJournal(), (Journal{"First.begin", "Child.begin"}));
    EXPECT_EQ(level->dataCalls, (std::vector<std::vector<std::string>>{{"trees", "3"}}));
    EXPECT_TRUE(level->processTouch);

    level->EndLevel(false);
    EXPECT_EQ(TakeJournal(), (Journal{"First.end", "Child.end"}));
    EXPECT_FALSE(level->processTouch);
}

TEST_F(LevelTest, WithoutAutoAddOnlyItemsAddedInCodeAreListed) {
    // Active and enabled, so it would be registered if autoAddLevelItems were still on.
    Item("InScene");
    level->autoAddLevelItems = false;
    level->BeginLevel(true);
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(level->dataCalls.empty()) << "no data, no LoadData";
}

TEST_F(LevelTest, PointerEventsPassOnlyBetweenBeginAndEndAndOnlyAsPointerEventData) {
    TestItem* item = Item("Item");
    engine::PointerEventData pointer;
    engine::BaseEventData plain;
    // Eight events in all: three to the level and three to the item with pointer data, then one to
    // each with plain event data. An open level may log only the first six.
    auto sendAll = [&] {
        level->OnPointerDown(pointer);
        level->OnDrag(pointer);
        level->OnPointerUp(pointer);
        item->OnPointerDown(pointer);
        item->OnDrag(pointer);
        item->OnPointerUp(pointer);
        level->OnPointerDown(plain);
        item->OnPointerDown(plain);
    };
    sendAll();
    EXPECT_TRUE(TakeJournal().empty()) << "before BeginLevel";

    level->BeginLevel(false);
    // Drops Item.begin, which BeginLevel has just logged.
    TakeJournal();
    sendAll();
    EXPECT_EQ(TakeJournal(),
              (Journal{"level.down", "level.drag", "level.up", "Item.down", "Item.drag", "Item.up"}));

    level->EndLevel(false);
    TakeJournal();
    sendAll();
    EXPECT_TRUE(TakeJournal().empty()) << "after EndLevel";
}

TEST_F(LevelTest, PointerEntryPointsAreCallableByNameFromAnEventTriggerInSceneData) {
    // Comes before the load so that the UI types are known when the scene data is turned into
    // components.
    engine::RegisterUiTypes();
    engine::Scene* scene = engine::SceneManager::Get().LoadSceneNow("pointer_level");
    ASSERT_NE(scene, nullptr);
    auto* levelObject = engine::SceneObject::Find("TouchLevel");
    ASSERT_NE(levelObject, nullptr);
    auto* touchLevel = levelObject->GetComponent<TestLevel>();
    auto& events = engine::EventSystem::Get();
    TakeJournal();
    // Click succeeds both before and after BeginLevel, since the trigger handles it either way.
    // Whether anything reaches the journal is decided by the level's touch gate.
    ASSERT_TRUE(events.Click(*levelObject));
    EXPECT_TRUE(TakeJournal().empty()) << "input closed before BeginLevel";
    touchLevel->BeginLevel(false);
    ASSERT_TRUE(events.Click(*levelObject));
    EXPECT_EQ(TakeJournal(), (Journal{"level.down", "level.up"}));
}

TEST_F(LevelTest, WinAndLossReportsGoThroughTheLevel) {
    // Set before the first report, because the haptic traces read below come by way of the
    // platform implementation.
    Quillo::GameApplication::SetPlatformImplementation(std::make_shared<Quillo::GameApplicationDesktop>());
    TestItem* orphan = Item("Orphan");
    orphan->SetWin();
    orphan->SetLose();
    EXPECT_TRUE(TakeTrace("haptic").empty()) << "an item without a level reports nothing";

    TestItem* item = Item("Item");
    TestItem* deleted = Item("Deleted");
    level->AddItem(item);
    level->AddItem(deleted);
    // Only marked here. No UpdateLevel follows in this test, so the object can be destroyed only
    // by the cleanup that the win sets off.
    deleted->Delete();
    int wins = 0;
    int losses = 0;
    level->winAction = [&] { ++wins; };
    level->loseAction = [&] { ++losses; };
    engine::Ref<TestItem> deletedRef(deleted);

    item->SetWin();
    EXPECT_EQ(wins, 1);
    Frames(1);
    EXPECT_FALSE(deletedRef) << "Cleanup destroys the deleted items' objects (at the end of the frame)";
    // One of the two entries is now empty. As the update walk test shows, the next UpdateLevel
    // would drop it.
    EXPECT_EQ(Listed().size(), 2u) << "and leaves the list alone";
    item->SetLose();
    EXPECT_EQ(losses, 1);
    auto haptics = TakeTrace("haptic");
    ASSERT_EQ(haptics.size(), 2u);
    EXPECT_EQ(haptics[0]["type"], "Success");
    EXPECT_EQ(haptics[1]["type"], "Error");

    level->PauseGame();  // no game attached: nothing to forward to
    level->ResumeGame();
}

TEST_F(LevelTest, TemplatesAreLoadedUnderThePrefixAndCachedFoundOrNot) {
    level->SetTemplatePath("Items");
    auto plain = level->GetTemplate("Plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(level->GetTemplate("Plain"), plain);
    EXPECT_FALSE(level->GetTemplate("Nowhere"));
    // The error names the joined path, while the cache below is keyed by the path as asked for,
    // without the prefix.
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Items/Nowhere"));
    EXPECT_TRUE(level->templateCache.count("Nowhere")) << "a miss is cached too";
    EXPECT_FALSE(level->GetTemplate("Broken"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Broken.json"));
}

TEST(TemplatePathTest, JoinsByPathRules) {
    struct Case {
        const char* prefix;
        const char* path;
        const char* joined;
    };
    // An empty prefix adds no slash, a trailing slash is not doubled, and a rooted path replaces
    // the prefix altogether.
    const Case cases[] = {
        {"", "Plain", "Plain"},
        {"Items", "Plain", "Items/Plain"},
        {"Items/", "Plain", "Items/Plain"},
        {"Items", "Sub/Plain", "Items/Sub/Plain"},
        {"Items", "/Rooted/Plain", "/Rooted/Plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base::JoinTemplatePath(c.prefix, c.path), c.joined) << c.prefix << " + " << c.path;
}

TEST_F(LevelTest, SpawnedItemsAreRegisteredAndPlaced) {
    level->SetTemplatePath("Items");
    auto* parent = engine::SceneObject::Create("Sections");
    // Moves the parent off the origin to tell world from local placement: taken as local, z = 3
    // would end up at 13.
    parent->GetTransform().SetPosition({0, 0, 10});
    TestItem* item =
        level->SpawnItem("Plain", {1, 2, 3}, engine::Quat::Euler(0, 90, 0), &parent->GetTransform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetLevel(), level);
    EXPECT_EQ(Listed(), (std::vector<TestItem*>{item}));
    EXPECT_EQ(item->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_NEAR(item->GetTransform().Position().z, 3.0f, 1e-4f) << "world placement";
    EXPECT_NEAR(item->GetTransform().EulerAngles().y, 90.0f, 1e-3f);

    // The template itself loads, but the object made from it holds no item. It must be removed
    // again, or each failed spawn would leave a stray child behind.
    EXPECT_EQ(level->SpawnItem("Bare", &parent->GetTransform()), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "has no level item"));
    Frames(1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 1u) << "the object without an item is removed";
    EXPECT_EQ(level->SpawnItem("Nowhere", &parent->GetTransform()), nullptr);
}

TEST_F(LevelTest, RandomGroupItemsComeFromTheGroupsPaths) {
    level->SetTemplatePath("Items");
    EXPECT_EQ(level->SpawnRandomGroupItem("Trees", nullptr), nullptr) << "no such group";
    level->RegisterTemplateGroup("Trees", "Plain");
    level->RegisterTemplateGroup("Trees", "Other");
    std::set<std::string> seen;
    // Twenty draws make a miss unlikely: if both paths are equally likely, one of them stays
    // unseen in about 2 of 1,048,576 runs.
    for (int i = 0; i < 20; ++i) {
        TestItem* item = level->SpawnRandomGroupItem("Trees", nullptr);
        ASSERT_NE(item, nullptr);
        seen.insert(item->Name());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Plain", "Other"}));
}

}  // namespace
}  // namespace game_test
