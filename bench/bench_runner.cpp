// A frame of the first runner level as the game plays it: the runner running and spraying the
// first plant, its dog, the cameras, bullets from the pool, particles, then the render lists the
// GPU would be given. Counters: heap allocations per frame, draw calls and triangles.
#include <benchmark/benchmark.h>

#include "bench/runner_frame.h"

#include <filesystem>

#include "engine/anim/anim_types.h"
#include "engine/backend/gl/draw_batcher.h"
#include "engine/backend/gl/frame_builder.h"
#include "engine/core/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/level/level_types.h"
#include "game/level/pool_object_manager.h"
#include "game/runner/character.h"
#include "game/runner/level.h"
#include "game/runner/runner_types.h"
#include "game/ui/ui_types.h"
#include "game/visuals/visuals_types.h"

namespace {

using namespace engine;

using bench_runner::DT;
using bench_runner::FixedStepper;
using bench_runner::Frame;

void BM_RunnerFrameWhileSpraying(benchmark::State& state) {
    bench_runner::RegisterRunnerSceneTypes();
    bench_runner::ScratchStore store;
    Engine engine(bench_runner::GameAssets());
    auto* pools = SceneObject::Create("PoolObjectManager")->AddComponent<PoolObjectManager>();
    pools->bulletTemplate = Resources::Load<Template>("Runner/Bullet");
    pools->waterTemplate = Resources::Load<Template>("Runner/WaterSplash");
    Scene* scene = SceneManager::Get().LoadSceneNow("Sprout_1", LoadSceneMode::Additive);
    auto levels =
        scene ? SceneManager::Get().FindObjectsOfType<Drizzle::Level>() : std::vector<Drizzle::Level*>{};
    if (levels.empty() || !levels.front()->mainCharacter) {
        state.SkipWithError("Sprout_1 does not load as a runner level");
        return;
    }
    Drizzle::Level& level = *levels.front();
    Drizzle::Character& runner = *level.mainCharacter;
    for (int f = 0; f < 3; ++f) engine.RunFrame(DT);  // the pools are built
    level.BeginLevel(false);
    SceneObject::Create("Stepper")->AddComponent<FixedStepper>()->level = &level;
    // Steered onto the first plant with a full tank, the run started as by a touch.
    level.state = Drizzle::Level::State::PLAYING;
    level.AddWater(10);
    runner.Move(-1.4f);
    runner.OnStartPlay();
    while (!runner.IsShooting() && runner.GetTransform().Position().z < 15) Frame(engine, level);
    if (!runner.IsShooting()) {
        state.SkipWithError("the runner never sprays");
        return;
    }

    FrameBuilder frame;
    DrawBatcher batcher;
    FrameStats stats;
    uint64_t frames = 0;
    const uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        // The plant stays ahead: the runner is held in place and its tank kept full.
        runner.Body()->MovePosition(
            {0, 0, runner.GetTransform().Position().z - Drizzle::Level::moveSpeed * DT});
        level.waterAmount = Drizzle::Level::MAX_AMOUNT;
        Frame(engine, level);
        frame.Build(Screen::Width(), Screen::Height());
        stats = {};
        for (const RenderList& view : frame.Frame().views) {
            batcher.Build(view);
            stats.Add(batcher.Stats());
        }
        benchmark::DoNotOptimize(batcher.Instances().data());
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(AllocationCounter::Count() - allocationsBefore) /
                     static_cast<double>(frames)
               : 0.0;
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK(BM_RunnerFrameWhileSpraying)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
