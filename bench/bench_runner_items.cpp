// Frames of the runner's items as the game plays them. Sprout_5: the runner held in front of the
// water wheel, with the rotating log, mushrooms and pickups around, spraying. Sprout_4: the runner
// pouring its tank on the end flower, which places its growth every frame. Counter: heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/runner_frame.h"

#include <string>

#include "engine/anim/anim_types.h"
#include "engine/core/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/level/level_types.h"
#include "game/level/pool_object_manager.h"
#include "game/runner/character.h"
#include "game/runner/end_flower.h"
#include "game/runner/level.h"
#include "game/runner/runner_item_types.h"
#include "game/runner/runner_types.h"
#include "game/ui/ui_types.h"
#include "game/visuals/visuals_types.h"

namespace {

using namespace engine;

using bench_runner::DT;
using bench_runner::FixedStepper;
using bench_runner::Frame;

struct RunnerScene {
    Drizzle::Level* level = nullptr;
    Drizzle::Character* runner = nullptr;
};

// Loads `scene` and begins its level with a full tank, the run on.
RunnerScene Begin(Engine& engine, const std::string& scene) {
    auto* pools = SceneObject::Create("PoolObjectManager")->AddComponent<PoolObjectManager>();
    pools->bulletTemplate = Resources::Load<Template>("Runner/Bullet");
    pools->waterTemplate = Resources::Load<Template>("Runner/WaterSplash");
    if (!SceneManager::Get().LoadSceneNow(scene, LoadSceneMode::Additive)) return {};
    auto levels = SceneManager::Get().FindObjectsOfType<Drizzle::Level>();
    if (levels.empty() || !levels.front()->mainCharacter) return {};
    Drizzle::Level& level = *levels.front();
    for (int f = 0; f < 3; ++f) engine.RunFrame(DT);
    level.BeginLevel(false);
    SceneObject::Create("Stepper")->AddComponent<FixedStepper>()->level = &level;
    level.state = Drizzle::Level::State::PLAYING;
    level.AddWater(Drizzle::Level::MAX_AMOUNT);
    level.mainCharacter->OnStartPlay();
    return {&level, level.mainCharacter.Get()};
}

void Report(benchmark::State& state, uint64_t before, uint64_t frames) {
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames) : 0.0;
}

void BM_RunnerFrameAmongItems(benchmark::State& state) {
    bench_runner::RegisterRunnerSceneTypes();
    bench_runner::ScratchStore store;
    Engine engine(bench_runner::GameAssets());
    RunnerScene run = Begin(engine, "Sprout_5");
    if (!run.level) {
        state.SkipWithError("Sprout_5 does not load as a runner level");
        return;
    }
    // Up to the water wheel's section (the third), spraying at the wheel.
    while (run.runner->GetTransform().Position().z < 66 && !run.runner->HasResult()) {
        run.level->waterAmount = Drizzle::Level::MAX_AMOUNT;
        Frame(engine, *run.level);
    }
    uint64_t frames = 0;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        run.runner->Body()->MovePosition(
            {0, 0, run.runner->GetTransform().Position().z - Drizzle::Level::moveSpeed * DT});
        run.level->waterAmount = Drizzle::Level::MAX_AMOUNT;
        Frame(engine, *run.level);
        ++frames;
    }
    Report(state, before, frames);
}
BENCHMARK(BM_RunnerFrameAmongItems)->Unit(benchmark::kMicrosecond);

void BM_RunnerPouringOnTheEndFlower(benchmark::State& state) {
    bench_runner::RegisterRunnerSceneTypes();
    bench_runner::ScratchStore store;
    Engine engine(bench_runner::GameAssets());
    RunnerScene run = Begin(engine, "Sprout_4");
    if (!run.level || !run.level->endFlower) {
        state.SkipWithError("Sprout_4 has no end flower");
        return;
    }
    // Carried to the flower: the end-water phase starts at its trigger.
    const float flowerZ = run.level->endFlower->GetTransform().Position().z;
    while (!run.level->isEndWater && run.runner->GetTransform().Position().z < flowerZ) {
        run.level->waterAmount = Drizzle::Level::MAX_AMOUNT;
        Frame(engine, *run.level);
    }
    if (!run.level->isEndWater) {
        state.SkipWithError("the runner never reaches the flower");
        return;
    }
    uint64_t frames = 0;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        // The tank stays half full: the flower places the same growth, no sign changes.
        run.level->waterAmount = Drizzle::Level::MAX_AMOUNT / 2;
        Frame(engine, *run.level);
        ++frames;
    }
    Report(state, before, frames);
}
BENCHMARK(BM_RunnerPouringOnTheEndFlower)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
