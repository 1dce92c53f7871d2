/*
 * Checks the helpers that load texts, records and bundles, save records, and clear the children of
 * an object. The loaders are routines that hand their result to a callback, so the fixture starts
 * each one on a component and runs frames until the result is there. The callbacks collect into a
 * vector, which lets a test check both the result and that exactly one call was made, on failure
 * too. Failure shows as an empty text or a null pointer.
 */
#include "game/platform/utils.h"

#include "engine/core/reflect.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game_test_support.h"

namespace game_test {
namespace {

using Quillo::Utils;

struct PatternStore {
    std::string Content;
    int version = 0;
};

// Runs a routine to its end on a component of its own.
class Runner : public engine::Component {};

class UtilsTest : public GameTest {
protected:
    UtilsTest() {
        // The registered names are the keys of the saved JSON, as the broken record below shows by
        // giving "Content" a number.
        engine::Reflect<PatternStore>("PatternStore")
            .Field("Content", &PatternStore::Content)
            .Field("version", &PatternStore::version);
        runner = engine::SceneObject::Create("Runner")->AddComponent<Runner>();
    }
    // Nothing here checks that the routine has finished within the two frames; the tests do so by
    // counting the callback results.
    void Run(engine::Routine routine) {
        runner->StartRoutine(std::move(routine));
        Frames(2);
    }
    Runner* runner;
};

TEST_F(UtilsTest, StreamingTextArrivesThroughTheCallback) {
    std::vector<std::string> texts;
    // The path is relative to the streaming folder of the test assets. The callback may hold texts
    // by reference because Run returns after its frames, while the vector still lives.
    Run(Utils::GetStreamingAssetText("Texts/greeting.txt",
                                     [&texts](const std::string& t) { texts.push_back(t); }));
    Run(Utils::GetStreamingAssetText("Texts/none.txt",
                                     [&texts](const std::string& t) { texts.push_back(t); }));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "HELLO|Hello\nBYE|Goodbye\n");
    EXPECT_EQ(texts[1], "") << "a missing file gives an empty text";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "none.txt: cannot be read"));
}

TEST_F(UtilsTest, SavedRecordReadsBackAndABrokenOneGivesNone) {
    std::filesystem::path file = data.path / "recognizer.dat";
    EXPECT_TRUE(Utils::SaveFile(PatternStore{"circle|0,0;1,1\n", 3}, file));
    std::vector<std::shared_ptr<PatternStore>> loaded;
    auto keep = [&loaded](std::shared_ptr<PatternStore> r) { loaded.push_back(std::move(r)); };
    Run(Utils::GetStreamingAssetData<PatternStore>(file.string(), keep));
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_TRUE(loaded[0]);
    EXPECT_EQ(loaded[0]->Content, "circle|0,0;1,1\n");
    EXPECT_EQ(loaded[0]->version, 3);

    // Opening the stream replaces the good record. The number stands where a string belongs, so
    // the JSON parses but does not fit the type.
    std::ofstream(file) << "{\"Content\": 5}";
    Run(Utils::GetStreamingAssetData<PatternStore>(file.string(), keep));
    ASSERT_EQ(loaded.size(), 2u);
    // The callback still comes, with a null pointer and not a half-filled record.
    EXPECT_FALSE(loaded[1]);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "recognizer.dat: the record cannot be read"));

    // SaveFile does not create missing folders; it returns false.
    EXPECT_FALSE(Utils::SaveFile(PatternStore{}, data.path / "no" / "such" / "folder" / "x.dat"));
}

TEST_F(UtilsTest, BundlesComeFromTheStreamingFolder) {
    std::vector<std::shared_ptr<engine::AssetBundle>> bundles;
    auto keep = [&bundles](std::shared_ptr<engine::AssetBundle> b) { bundles.push_back(std::move(b)); };
    Run(Utils::GetStreamingAssetBundle("Bundles/Demo", keep));
    Run(Utils::GetStreamingAssetBundle("Bundles/Nowhere", keep));
    ASSERT_EQ(bundles.size(), 2u);
    ASSERT_TRUE(bundles[0]);
    EXPECT_NE(bundles[0]->LoadAsset("GREETING"), nullptr);
    EXPECT_FALSE(bundles[1]);
    bundles[0]->Unload();
}

TEST_F(UtilsTest, RemoveAllChildrenNowOrAtTheEndOfTheFrame) {
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    for (const char* name : {"a", "b", "c"}) engine::SceneObject::Create(name, &parent->GetTransform());
    // With false the children stay attached until the frame ends, so code running later in the
    // same frame still counts three.
    Utils::RemoveAllChildren(&parent->GetTransform(), false);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 3u);
    Frames(1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);

    engine::SceneObject::Create("d", &parent->GetTransform());
    // With true the child is gone on return, with no frame in between.
    Utils::RemoveAllChildren(&parent->GetTransform(), true);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
}

}  // namespace
}  // namespace game_test
