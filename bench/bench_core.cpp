// Frame cost of the object model and the cost of loading a scene file.
#include <benchmark/benchmark.h>

#include "engine/core/data_loader.h"
#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"

namespace {

using namespace engine;

// Moves its object each frame by speed times the frame's delta, so a frame of zero length leaves
// it in place.
struct Mover : Component {
    float speed = 1;
    void Update() override { GetTransform().Translate({0, 0, speed * Time::DeltaTime()}); }
};
// Reads the world position in LateUpdate, which adds a second callback and a transform read to
// each object's frame.
struct Follower : Component {
    float sum = 0;
    void LateUpdate() override { sum += GetTransform().Position().z; }
};
struct Ticker : Component {
    int ticks = 0;
    void Start() override { StartRoutine(Loop()); }
    // The loop has no end; co_await is what hands control back each time round. Without it, the
    // first resume would never return.
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await WaitFrame{};
        }
    }
};

// The names must match the "type" strings written by SceneOf, or the loader couldn't find the
// components.
void Register() {
    Reflect<Mover>("Bench.Mover").Field("speed", &Mover::speed);
    Reflect<Follower>("Bench.Follower");
    Reflect<Ticker>("Bench.Ticker");
}

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
    Register();
    Engine engine(EngineConfig{});
    Scene* scene = SceneManager::Get().CreateScene("bench");
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = SceneObject::Create("o" + std::to_string(i), scene);
        o->AddComponent<Mover>();
        o->AddComponent<Follower>();
        o->AddComponent<Ticker>();
    }
    // One frame goes by untimed, so first-frame work such as starting the routines isn't measured.
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

// Each entry gives two components and one child, so SceneOf(1000) describes 2,000 objects in all.
// Entry 3 is named "o3" and sits at (3, 0, 6).
Json SceneOf(int count) {
    Json objects = Json::array();
    for (int i = 0; i < count; ++i) {
        objects.push_back({{"name", "o" + std::to_string(i)},
                           {"position", {i, 0, i * 2}},
                           {"components", Json::array({{{"type", "Bench.Mover"}, {"speed", 2.5}},
                                                       {{"type", "Bench.Follower"}}})},
                           {"children", Json::array({{{"name", "child"}}})}});
    }
    return {{"objects", objects}};
}

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    Register();
    Engine engine(EngineConfig{});
    // The text is made once up front, so the timed part covers creating the scene, parsing the
    // text and building the objects, but not writing the JSON.
    std::string text = SceneOf(1000).dump();
    for (auto _ : state) {
        Scene* scene = SceneManager::Get().CreateScene("load");
        DataLoader::LoadSceneData(DataLoader::ParseText(text, "bench.json"), "bench.json", *scene);
        // Cleanup is left out of the timing. The unload is asynchronous, so two zero-length frames
        // are run to let it proceed before the next iteration creates another scene called "load".
        state.PauseTiming();
        SceneManager::Get().UnloadSceneAsync(scene);
        engine.RunFrame(0);
        engine.RunFrame(0);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
