/*
 * Checks how a level name turns into a scene name and an optional data text. The collection's item
 * is consulted first, then the build's scenes are searched for the name itself, and "Sprout_1" is
 * the last resort. Most tests go through GameSystem after Init(), which sets up both the
 * collection and the scene list; one fills a LevelCollection by hand, and another runs on a data
 * directory that has no collection.
 */
#include "game/core/level_collection.h"

#include "core_test_support.h"
#include "game/core/game_system.h"

namespace game_test {
namespace {

using GeneralGame::GameSystem;

class LevelCollectionTest : public CoreTest {};

TEST_F(LevelCollectionTest, NamesResolveToScenesWithTheFallback) {
    GameSystem* system = GameSystem::Instance();
    system->Init();
    struct Case {
        const char* level;
        const char* scene;
        const char* data;  // the data text's resource path, or none
    };
    const Case cases[] = {
        {"Meadow", "Meadow", "LevelData/Meadow"},
        {"Twin", "Desert", nullptr},             // two items of one name: the later wins
        {"Desert", "Desert", nullptr},           // not in the collection, but a scene of the build
        {"Lost", "Sprout_1", "LevelData/Lost"},  // its scene is not in the build; its data still goes
        {"Nowhere", "Sprout_1", nullptr},
        {"", "Sprout_1", nullptr},
        {"meadow", "Sprout_1", nullptr},  // names and scenes match exactly
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that it starts null for each case; a text left from the case
        // before could otherwise hide a wrong result.
        std::shared_ptr<engine::TextAsset> levelData;
        EXPECT_EQ(system->ResolveLevelScene(c.level, levelData), c.scene) << c.level;
        if (c.data) {
            ASSERT_TRUE(levelData) << c.level;
            EXPECT_EQ(levelData->ResourcePath(), c.data);
        } else {
            EXPECT_FALSE(levelData) << c.level;
        }
    }
    std::string scene;
    std::shared_ptr<engine::TextAsset> levelData;
    system->GetLevelData("Meadow", scene, levelData);
    EXPECT_EQ(levelData->Text(), "trees 3\nflowers 5\n");
}

TEST_F(LevelCollectionTest, LookupBuildsItsMapOnFirstUse) {
    LevelCollection collection;
    // Nothing but the items is set, so GetItem() has to build the lookup itself. The second "A"
    // replaces the first, hence "Three".
    collection.items = {{"A", "One", nullptr}, {"B", "Two", nullptr}, {"A", "Three", nullptr}};
    const LevelItem* a = collection.GetItem("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->scene, "Three");
    EXPECT_EQ(collection.GetItem(""), nullptr);
    EXPECT_EQ(collection.GetItem("C"), nullptr);
}

TEST_F(LevelCollectionTest, EveryNameIsInTheBuildUntilTheSceneListExists) {
    GameSystem* system = GameSystem::Instance();
    // Before Init() there is no list to check against, and the answer is true for any name; the
    // same question turns false once the list exists.
    EXPECT_TRUE(system->HasScene("Anything"));
    system->Init();
    EXPECT_FALSE(system->HasScene("Anything"));
    EXPECT_FALSE(system->HasScene("boot")) << "the first scene of the build is left out";
    EXPECT_FALSE(system->HasScene("game")) << "the game's own scene is no level";
    EXPECT_EQ(*system->scenesInBuild, (std::vector<std::string>{"Meadow", "Desert", "Sprout_1"}));
}

// Builds on GameTest directly because it needs another data directory, and so has to register the
// core types itself.
class MissingCollectionTest : public GameTest {
protected:
    MissingCollectionTest() : GameTest({DRIZZLE_TEST_DATA_DIR "/no_collection", {}}) {
        GeneralGame::RegisterCoreTypes();
    }
};

TEST_F(MissingCollectionTest, WithoutACollectionNamesAreScenes) {
    GameSystem* system = GameSystem::Instance();
    system->Init();
    EXPECT_FALSE(system->levelCollection);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "No level collection at resource path 'LevelCollection'"));
    std::string scene;
    std::shared_ptr<engine::TextAsset> levelData;
    // With no collection the name passes straight through as the scene, and the data pointer stays
    // null.
    system->GetLevelData("Desert", scene, levelData);
    EXPECT_EQ(scene, "Desert");
    EXPECT_FALSE(levelData);
}

}  // namespace
}  // namespace game_test
