/*
 * Drives the gesture scene's component as a player would: pointer events draw a stroke, the label
 * shows what was recognised, and strokes are recorded under a name and saved. A store is looked
 * for in two places, the streaming folder and the data folder, and the tests follow which one is
 * written and which is read back. Creating a second generator stands for starting the scene again,
 * because it loads its library from disk. Changes stay marked as unsaved until a save succeeds.
 */
#include "game/gestures/regconizer_generator.h"

#include "engine/core/scene_object.h"
#include "game/gestures/gesture_library_status.h"
#include "game/gestures/gesture_types.h"
#include "game/platform/utils.h"
#include "gesture_strokes.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;

// The assets folder is made per test, since saving writes into its streaming folder.
struct OwnAssets {
    OwnAssets() { fs::create_directories(assets.path / "streaming"); }
    TempDir assets;
};

// The order of the bases matters: `OwnAssets` comes first, so its folder exists when `GameTest` is
// given the path, and it is destroyed after `GameTest`.
class RegconizerGeneratorTest : public OwnAssets, public GameTest {
protected:
    RegconizerGeneratorTest() : GameTest(EngineOptions{assets.path, {}}) {
        GeneralGame::RegisterGestureTypes();
    }

    fs::path StreamingStore() const { return assets.path / "streaming" / "recognizer.dat"; }
    fs::path DataStore() const { return data.path / "store" / "recognizer.dat"; }

    // The default seed 3 differs from the 11 used in `Library`, so a drawn stroke is a different
    // drawing of the shape than the stored example.
    static std::vector<Vec2> Stroke(const std::string& shape, uint64_t seed = 3) {
        gesture_strokes::Rng rng(seed);
        return gesture_strokes::DrawShape(shape, {}, rng);
    }
    static std::string Library(std::initializer_list<const char*> shapes) {
        RecognizerData store;
        for (const char* shape : shapes) store.Add(shape, Stroke(shape, 11));
        return store.Content;
    }
    // An `ASSERT` here leaves just this helper, which must therefore return void. The test itself
    // goes on after a failed write.
    void WriteStore(const fs::path& file, const std::string& content) {
        RecognizerData store;
        store.Content = content;
        ASSERT_TRUE(Quillo::Utils::SaveFile(store, file));
    }

    // Assigns the line and label while the object is inactive, so the component has both when it
    // starts, then runs one frame. `line` and `label` afterwards belong to the newest generator,
    // and a test that creates two reads the second one's text.
    RegconizerGenerator* Create() {
        engine::SceneObject* object = engine::SceneObject::Create("Gestures");
        object->SetActive(false);
        auto* generator = object->AddComponent<RegconizerGenerator>();
        line = engine::SceneObject::Create("Stroke")->AddComponent<engine::LineRenderer>();
        label = engine::SceneObject::Create("Label")->AddComponent<engine::Label>();
        // Text put there beforehand, so the tests can see that the generator clears the label when
        // it is created.
        label->SetText("left over");
        generator->lineRenderer = line;
        generator->sampleText = label;
        object->SetActive(true);
        Frames(1);
        return generator;
    }

    // Sends the first point as a press and the rest as drags. The release repeats the last
    // position and must not add a point, so the line has as many positions as the stroke.
    void Draw(RegconizerGenerator& generator, const std::vector<Vec2>& stroke) {
        engine::PointerEventData event;
        for (size_t i = 0; i < stroke.size(); ++i) {
            event.pointerCurrentRaycast.worldPosition = {stroke[i].x, stroke[i].y, -0.05f};
            if (i == 0) {
                generator.OnPointerDown(event);
            } else {
                generator.OnDrag(event);
            }
        }
        generator.OnPointerUp(event);
    }

    engine::LineRenderer* line = nullptr;
    engine::Label* label = nullptr;
};

TEST_F(RegconizerGeneratorTest, ADrawnStrokeIsDrawnRecognisedShownAndTraced) {
    WriteStore(StreamingStore(), Library({"circle", "star", "v"}));
    RegconizerGenerator* generator = Create();
    ASSERT_TRUE(generator->IsReady());
    EXPECT_EQ(label->text, "") << "cleared at creation";
    EXPECT_EQ(generator->Recognizer().EnumerateGestures(), (std::vector<std::string>{"circle", "star", "v"}));

    // A drag or release without a press before it, or a press whose event carries no pointer data,
    // must not start a stroke.
    engine::PointerEventData stray;
    generator->OnDrag(stray);
    generator->OnPointerUp(stray);
    engine::BaseEventData notAPointer;
    generator->OnPointerDown(notAPointer);
    EXPECT_TRUE(generator->points.empty()) << "no stroke before a pointer goes down";

    const std::vector<Vec2> star = Stroke("star");
    Draw(*generator, star);
    EXPECT_EQ(label->text, "star -- ");
    ASSERT_EQ(line->PositionCount(), static_cast<int>(star.size()));
    EXPECT_EQ(line->GetPosition(4), (engine::Vec3{star[4].x, star[4].y, -0.05f}));

    // A press and release in one spot: it is drawn as a single position but cannot match an
    // example.
    Draw(*generator, {{2, 2}});
    EXPECT_EQ(label->text, "Unrecognize!") << "a tap";
    EXPECT_EQ(line->PositionCount(), 1);

    std::vector<nlohmann::json> traced = TakeTrace("gesture");
    // Just the star and the tap are traced; the stray events before them left nothing. A stroke
    // without a match is traced with a null name.
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0]["name"], "star");
    EXPECT_GT(traced[0]["score"].get<double>(), 1.0);
    EXPECT_TRUE(traced[0]["angle"].is_number());
    EXPECT_EQ(traced[0]["points"], star.size());
    EXPECT_TRUE(traced[1]["name"].is_null());
}

TEST_F(RegconizerGeneratorTest, WithoutAStoreTheLibraryIsEmptyAndReadyAtOnce) {
    RegconizerGenerator* generator = Create();
    // With neither file present there is nothing to wait for, and an empty library counts as
    // loaded and unchanged.
    EXPECT_TRUE(generator->IsReady());
    EXPECT_FALSE(generator->HasChanged());
    Draw(*generator, Stroke("circle"));
    EXPECT_EQ(label->text, "Unrecognize!");
}

TEST_F(RegconizerGeneratorTest, RecordedExamplesAreSavedAndLoadedBackInOrder) {
    RegconizerGenerator* generator = Create();
    Draw(*generator, Stroke("check"));
    // Records the stroke drawn last: the points stay available after the release until they are
    // cleared or replaced.
    generator->SavePattern("check");
    Draw(*generator, Stroke("caret"));
    generator->SavePattern("caret");
    EXPECT_TRUE(generator->HasChanged());

    // The bar and the line break separate names and examples in the store, so a name containing
    // one would be read back wrongly.
    for (const char* bad : {"", "a|b", "two\nlines"}) generator->SavePattern(bad);
    // Now the name is fine but there are no points, which tests the other reason to refuse.
    generator->points.clear();
    generator->SavePattern("nothing drawn");
    EXPECT_EQ(generator->Recognizer().Library().size(), 2u)
        << "refused names and an empty stroke add nothing";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "must not be empty"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "No stroke to record"));

    generator->SaveData();
    EXPECT_FALSE(generator->HasChanged());
    EXPECT_TRUE(fs::exists(StreamingStore()));
    EXPECT_FALSE(fs::exists(DataStore())) << "the streaming folder could be written";
    std::vector<nlohmann::json> stored = TakeTrace("gesture_store");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["saved"], true);

    RegconizerGenerator* reloaded = Create();
    EXPECT_EQ(reloaded->Recognizer().EnumerateGestures(), (std::vector<std::string>{"check", "caret"}));
    // Another seed gives a caret that was not recorded, so the match has to come from the reloaded
    // example.
    Draw(*reloaded, Stroke("caret", 8));
    EXPECT_EQ(label->text, "caret -- ");
}

TEST_F(RegconizerGeneratorTest, AFailedSaveKeepsTheStoreAndTheChangesThenTheDataFolderTakesOver) {
    const std::string old = Library({"circle"});
    WriteStore(StreamingStore(), old);
    RegconizerGenerator* generator = Create();
    Draw(*generator, Stroke("x"));
    generator->SavePattern("x");
    // The store cannot be replaced (its temporary name is a folder that is not empty), and there
    // is no data folder.
    fs::create_directories(StreamingStore().string() + ".tmp/taken");
    // The data folder belongs to the stored settings, so closing them takes away the second place
    // to save to.
    engine::StoredSettings::Current().Close();
    generator->SaveData();
    // The mark has to survive a failed save, otherwise the status would read as saved and the new
    // example would be lost.
    EXPECT_TRUE(generator->HasChanged()) << "still to be saved";
    ASSERT_TRUE(fs::exists(StreamingStore())) << "a failed save must not delete the store";
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "could not be saved"));

    // Saving to the streaming folder is still blocked, so this second attempt can only succeed in
    // the data folder.
    engine::StoredSettings::Current().Open(data.path / "store");
    generator->SaveData();
    EXPECT_FALSE(generator->HasChanged());
    ASSERT_TRUE(fs::exists(DataStore())) << "saved to the data folder instead";

    RegconizerGenerator* reloaded = Create();
    EXPECT_EQ(reloaded->Recognizer().EnumerateGestures(), (std::vector<std::string>{"circle", "x"}))
        << "the data folder's copy is preferred";
    std::string streamingText;
    ASSERT_TRUE(Quillo::Utils::ReadText(StreamingStore(), streamingText));
    // The first 40 characters lie within the circle's line, ahead of any line break, so they look
    // the same in the JSON file as in the plain text.
    EXPECT_NE(streamingText.find(old.substr(0, 40)), std::string::npos) << "the old store is as it was";
    EXPECT_EQ(streamingText.find("x|"), std::string::npos);
}

TEST_F(RegconizerGeneratorTest, AnUnreadableStoreIsSetAsideRatherThanOverwritten) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the generator loads it.
    std::ofstream(StreamingStore()) << "not a store";
    RegconizerGenerator* generator = Create();
    EXPECT_TRUE(generator->IsReady());
    EXPECT_TRUE(generator->Recognizer().Library().empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "the gesture library starts empty"));

    Draw(*generator, Stroke("v"));
    generator->SavePattern("v");
    generator->SaveData();
    EXPECT_FALSE(generator->HasChanged());
    std::string aside;
    // The unreadable text is kept under a second name, so the save puts a good store in its place
    // without losing the old content.
    ASSERT_TRUE(Quillo::Utils::ReadText(StreamingStore().string() + ".broken", aside));
    EXPECT_EQ(aside, "not a store");
    EXPECT_EQ(Create()->Recognizer().EnumerateGestures(), std::vector<std::string>{"v"});
}

TEST_F(RegconizerGeneratorTest, TheStatusLineCountsTheLibraryAndSaysWhetherItIsSaved) {
    // Two different names in three examples, so the status line cannot mix up the two counts.
    WriteStore(StreamingStore(), Library({"circle", "star", "circle"}));
    RegconizerGenerator* generator = Create();
    auto* status = engine::SceneObject::Create("Status")->AddComponent<GestureLibraryStatus>();
    auto* statusText = engine::SceneObject::Create("StatusText")->AddComponent<engine::Label>();
    status->generator = generator;
    status->label = statusText;
    // The text is refreshed as frames run, hence one frame before each check. A library just
    // loaded shows no saved mark; the mark appears after a change and turns to "(saved)" once
    // stored.
    Frames(1);
    EXPECT_EQ(statusText->text, "2 gestures, 3 examples");
    Draw(*generator, Stroke("v"));
    generator->SavePattern("v");
    Frames(1);
    EXPECT_EQ(statusText->text, "3 gestures, 4 examples <color=#FFB050>(not saved)</color>");
    generator->SaveData();
    Frames(1);
    EXPECT_EQ(statusText->text, "3 gestures, 4 examples (saved)");
}

}  // namespace
}  // namespace game_test
