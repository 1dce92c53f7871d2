// The screens' fixture: the view manager over the game's own assets with a loaded facade, a
// money controller and a Game to own the HUD and the result screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "game/core/core_types.h"
#include "game/core/game.h"
#include "game/core/game_boot.h"
#include "game/economy/meta_controller.h"
#include "game/localization/localization_types.h"
#include "game/platform/advert_placard.h"
#include "game/platform/game_application.h"
#include "game/platform/tracking_manager.h"
#include "tests/game/ui/ui_test_support.h"

namespace game_test {

class ScreensTest : public ViewTest {
protected:
    ScreensTest()
        : ViewTest(
              {DRIZZLE_ASSETS_DIR, {std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"}}) {
        GeneralGame::RegisterCoreTypes();
        GeneralGame::RegisterGameFlowTypes();
        GeneralGame::RegisterLocalizationTypes();
        facade = engine::SceneObject::Create("Quillo")->AddComponent<Quillo::GameApplication>();
        facade->settings.headless.rewardedLoadSeconds = 0;
        facade->settings.headless.advertSeconds = 0;
        facade->settings.headless.interstitialCooldownSeconds = 0;
        facade->Load({});
        Frames(3);
        engine::SceneObject::Create("Tracking")->AddComponent<Quillo::TrackingManager>();
        meta = engine::SceneObject::Create("MetaController")->AddComponent<MetaController>();
        game = engine::SceneObject::Create("Game")->AddComponent<Game>();
        game->state = Game::State::RUN;
    }

    // A frame of 1/60 s with the wall clock moved on too, as the headless app does.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Clock::AdvanceSimulated(1.0 / 60.0);
            engine->RunFrame(1.0f / 60.0f);
        }
    }
    // The facade's calls of `operation` since the last TakeTrace.
    int Calls(const std::string& operation) {
        int count = 0;
        for (const std::string& made : TakeServiceCalls()) count += made == "GameApplication." + operation;
        return count;
    }
    // Tracking events sent since the last TakeTrace.
    std::vector<std::string> TrackingEvents() {
        std::vector<std::string> names;
        for (const auto& e : TakeTrace("service")) {
            if (e["call"] == "TrackingManager.SendEvent") names.push_back(e["eventName"].get<std::string>());
        }
        return names;
    }

    // The advert on screen, closed as the player would (watched when it counted down).
    bool CloseAdvert() {
        engine::SceneObject* shown = engine::SceneObject::Find("TestAdvert");
        if (!shown) return false;
        shown->GetComponent<Quillo::AdvertPlacard>()->Close();
        return true;
    }
    // Runs until a rewarded video is ready.
    void WaitForVideo() {
        for (int i = 0; i < 120 && !facade->IsRewardedVideoReady(); ++i) Frames(1);
        ASSERT_TRUE(facade->IsRewardedVideoReady());
    }

    Quillo::GameApplication* facade = nullptr;
    MetaController* meta = nullptr;
    Game* game = nullptr;
};

}  // namespace game_test
