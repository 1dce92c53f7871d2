// What the runner benchmarks share: the level's physics steps and frames as Game hands them on,
// and the types a runner scene holds.
#pragma once

#include "engine/anim/anim_types.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/level/level_types.h"
#include "game/runner/level.h"
#include "game/runner/runner_types.h"
#include "game/ui/ui_types.h"
#include "game/visuals/visuals_types.h"

namespace bench_runner {

constexpr float DT = 1.0f / 60.0f;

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
    game_visuals::RegisterVisualsTypes();
}

}  // namespace bench_runner
