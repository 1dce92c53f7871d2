// What the runner benchmarks share: the level's physics steps and frames as Game hands them on,
// and the types a runner scene holds (every level places items).
#pragma once

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/anim/anim_types.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/stored_settings.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/economy/economy_types.h"
#include "game/level/level_types.h"
#include "game/runner/level.h"
#include "game/runner/runner_item_types.h"
#include "game/runner/runner_types.h"
#include "game/ui/ui_types.h"
#include "game/visuals/visuals_types.h"

namespace bench_runner {

constexpr float DT = 1.0f / 60.0f;

// A fresh stored-settings folder for the run (the runner reads its worn theme), removed after.
class ScratchStore {
public:
    ScratchStore()
        : dir(std::filesystem::temp_directory_path() / ("drizzle-bench-" + std::to_string(getpid()))) {
        engine::StoredSettings::Current().Open(dir);
    }
    ~ScratchStore() {
        engine::StoredSettings::Current().Close();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

private:
    std::filesystem::path dir;
};

// The game's assets with the build's generated resources after them (the shop's themes among them).
inline engine::EngineConfig GameAssets() {
    std::filesystem::path generated = DRIZZLE_GENERATED_ASSETS_DIR;
    return {DRIZZLE_ASSETS_DIR, true, {generated / "resources"}, {}};
}

// Hands the level its physics steps, as Game does from its own FixedUpdate.
class FixedStepper : public engine::Component {
public:
    Drizzle::Level* level = nullptr;
    void FixedUpdate() override { level->FixedUpdateLevel(engine::Time::FixedDeltaTime()); }
};

// The level's own frame as Game hands it on, after the engine's.
inline void Frame(engine::Engine& engine, Drizzle::Level& level) {
    engine.RunFrame(DT);
    level.UpdateLevel(DT);
}

inline void RegisterRunnerSceneTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    engine::RegisterUiTypes();
    engine::RegisterPhysicsTypes();
    GeneralGame::RegisterUITypes();
    Base::RegisterLevelTypes();
    Drizzle::RegisterRunnerTypes();
    Drizzle::RegisterRunnerItemTypes();
    GeneralGame::RegisterEconomyTypes();
    game_visuals::RegisterVisualsTypes();
}

}  // namespace bench_runner
