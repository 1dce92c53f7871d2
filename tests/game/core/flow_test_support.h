// The game flow tests' fixture: an engine over tests/game/core/data/flow (boot, game and three
// level scenes, plain stand-in views) with the game's resources and generated sounds beneath it,
// clocks that advance together as in a headless run, and a level that records what it is told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/audio/audio_types.h"
#include "game/audio/sound_system.h"
#include "game/core/core_types.h"
#include "game/core/game.h"
#include "game/core/game_boot.h"
#include "game/level/base_level.h"
#include "game/level/level_types.h"
#include "game/ui/ui_types.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {

inline std::vector<std::string>& FlowJournal() {
    static std::vector<std::string> journal;
    return journal;
}

class RecordingLevel : public Base::Level {
public:
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    std::string dataText;  // as BeginLevel found it

    std::string SceneName() const { return GetSceneObject().GetScene()->Name(); }
    void BeginLevel(bool isRefresh) override {
        dataText = data ? data->Text() : "";
        FlowJournal().push_back(SceneName() + (isRefresh ? ".BeginLevel(refresh)" : ".BeginLevel(first)"));
    }
    void EndLevel(bool isRefresh) override {
        FlowJournal().push_back(SceneName() + (isRefresh ? ".EndLevel(refresh)" : ".EndLevel(first)"));
    }
    void UpdateLevel(float) override { ++updates; }
    void FixedUpdateLevel(float) override { ++fixedUpdates; }
    void LateUpdateLevel(float) override { ++lateUpdates; }
};

class FlowTest : public GameTest {
protected:
    // `folder`: the test data folder the engine runs over.
    explicit FlowTest(const char* folder = "flow") : GameTest(Options(folder)) {
        GeneralGame::RegisterCoreTypes();
        GeneralGame::RegisterAudioTypes();
        GeneralGame::RegisterUITypes();
        Base::RegisterLevelTypes();
        GeneralGame::RegisterGameFlowTypes();
        Base::ReflectLevelBase<RecordingLevel>("RecordingLevel");
        FlowJournal().clear();
    }
    ~FlowTest() override {
        engine::Time::SetTimeScale(1);
        FlowJournal().clear();
    }

    static EngineOptions Options(const char* folder) {
        return {std::string(DRIZZLE_TEST_DATA_DIR) + "/" + folder,
                {std::string(DRIZZLE_ASSETS_DIR) + "/resources",
                 std::string(DRIZZLE_GENERATED_ASSETS_DIR) + "/resources"}};
    }

    // Frames of 1/60 s with the wall clock moved on too, as the headless app does.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Clock::AdvanceSimulated(1.0 / 60.0);
            engine->RunFrame(1.0f / 60.0f);
        }
    }
    // False when `done` still does not hold after `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }

    static bool MusicPlays() {
        SoundSystem* sound = SoundSystem::Instance();
        return sound && sound->MusicPlayer && sound->MusicPlayer->IsPlaying();
    }
    // Loads "boot" and runs until the boot routine has started the music.
    void Boot() {
        ASSERT_NE(engine::SceneManager::Get().LoadSceneNow("boot", engine::LoadSceneMode::Single), nullptr);
        ASSERT_TRUE(RunUntil(MusicPlays)) << "the boot did not end";
    }

    static Game* TheGame() { return Game::Instance(); }
    static RecordingLevel* Current() {
        return TheGame() ? dynamic_cast<RecordingLevel*>(TheGame()->level.Get()) : nullptr;
    }
    static bool Running(const char* scene) {
        RecordingLevel* level = Current();
        return TheGame()->IsRunning() && level && level->SceneName() == scene;
    }
    static bool Loaded(const char* scene) {
        return engine::SceneManager::Get().SceneByName(scene) != nullptr;
    }
    static int LoadedCount(const char* scene) {
        int count = 0;
        engine::SceneManager& scenes = engine::SceneManager::Get();
        for (size_t i = 0; i < scenes.SceneCount(); ++i) count += scenes.SceneAt(i)->Name() == scene;
        return count;
    }
    static std::vector<std::string> TakeJournal() {
        std::vector<std::string> out = std::move(FlowJournal());
        FlowJournal().clear();
        return out;
    }
    // Index of the first event of kind `ev` (with `field` equal to `value` when given), or -1.
    static int IndexOf(const std::vector<nlohmann::json>& events, const std::string& ev,
                       const std::string& field = {}, const nlohmann::json& value = {}) {
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i]["ev"] != ev) continue;
            if (field.empty() || events[i].value(field, nlohmann::json()) == value)
                return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace game_test
