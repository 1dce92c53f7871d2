// The economy tests' fixture: the game's assets, a money controller over the test's own stored
// settings, and helpers to run frames and read money labels.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/stored_settings.h"
#include "game/economy/economy_types.h"
#include "game/economy/meta_controller.h"
#include "game/platform/basic_event.h"
#include "game/ui/ui_types.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {

inline EngineOptions GameAssets() {
    return {DRIZZLE_ASSETS_DIR, {std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"}};
}

class EconomyTest : public GameTest {
protected:
    EconomyTest() : GameTest(GameAssets()) {
        GeneralGame::RegisterUITypes();
        GeneralGame::RegisterEconomyTypes();
        engine::SceneManager::Get().CreateScene("game");
    }

    // A money controller whose change event counts its raises.
    MetaController* MakeMeta() {
        changed = std::make_shared<Quillo::BasicEvent>();
        auto* object = engine::SceneObject::Create("MetaController");
        object->SetActive(false);
        MetaController* meta = object->AddComponent<MetaController>();
        meta->MoneyChangeEvent = changed;
        object->SetActive(true);
        return meta;
    }

    std::shared_ptr<Quillo::BasicEvent> changed;
};

}  // namespace game_test
