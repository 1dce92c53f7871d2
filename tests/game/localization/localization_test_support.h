// An engine over a test assets folder that sees the game's resources (fonts, language data) and
// the generated font bundles, with a scene holding the event hub and the localization.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_types.h"
#include "engine/text/text_types.h"
#include "engine/ui/ui_types.h"
#include "game/core/event_listener.h"
#include "game/localization/localization.h"
#include "game/localization/localization_types.h"
#include "tests/game/platform/game_test_support.h"

namespace localization_test {

inline const std::filesystem::path GENERATED = DRIZZLE_GENERATED_ASSETS_DIR;
inline const std::filesystem::path GAME_ASSETS = DRIZZLE_ASSETS_DIR;

// `assetsDir` holds streaming/Localizations; the game's resources and the generated folders follow it.
inline game_test::EngineOptions Options(std::filesystem::path assetsDir) {
    game_test::EngineOptions options;
    options.assetsDir = std::move(assetsDir);
    options.extraResourcesDirs = {GAME_ASSETS / "resources", GENERATED / "resources"};
    return options;
}

class LocalizationTest : public game_test::GameTest {
protected:
    explicit LocalizationTest(std::filesystem::path assetsDir = DRIZZLE_TEST_DATA_DIR)
        : GameTest(Options(std::move(assetsDir))) {
        engine->Resources().AddStreamingDir(GENERATED / "streaming");
        engine::RegisterRenderTypes();
        engine::RegisterTextTypes();
        engine::RegisterUiTypes();
        GeneralGame::RegisterLocalizationTypes();
        Localization::contents.clear();
        scene = engine::SceneManager::Get().CreateScene("game");
        hub = engine::SceneObject::Create("EventListener", scene)->AddComponent<EventListener>();
        localization = MakeLocalization();
    }

    Localization* MakeLocalization() {
        auto* l = engine::SceneObject::Create("Localization", scene)->AddComponent<Localization>();
        l->languageData = engine::Resources::Load<LanguageData>("Localization/LanguageData");
        return l;
    }

    // Switches and runs frames until the switch calls back (at most `limit` frames); the frames it took.
    int Switch(const std::string& language, bool force = false, int limit = 10) {
        bool done = false;
        localization->LoadLanguage(language, force, [&done] { done = true; });
        int frames = 0;
        while (!done && frames < limit) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(done) << "switching to " << language << " did not finish";
        return frames;
    }
    // Until the current switch has finished.
    void Settle(int limit = 10) {
        for (int i = 0; i < limit && localization->IsLoading(); ++i) Frames(1);
    }

    engine::Scene* scene = nullptr;
    EventListener* hub = nullptr;
    Localization* localization = nullptr;
};

}  // namespace localization_test
