// Cost of the animate phase: 100 character-like animators (a looping run clip of four curves on
// children, two footprint events per loop, a bool and a trigger), and 100 running tweens.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/anim_types.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/data_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace {

constexpr int ANIMATORS = 100;
constexpr float FRAME = 1.0f / 60.0f;

// The curve paths are resolved against the children that Stage creates, and the event functions
// against the methods it reflects, so those names must match exactly. "run" defaults to true, so
// Idle can hand over to Run without any code setting it. Nothing here fires "jump", so the runners
// keep looping Run. One loop of 0.6 s is 36 frames at 1/60 s, so each footprint event comes up
// about once in 36 timed frames per runner.
const char* RUNNER = R"({
  "type": "AnimatorController",
  "parameters": [ { "name": "run", "type": "bool", "default": true }, { "name": "jump", "type": "trigger" } ],
  "states": [
    { "name": "Idle" },
    { "name": "Run", "clip": {
        "length": 0.6, "loop": true,
        "curves": [
          { "path": "Body", "property": "Transform.localPosition",
            "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.15, "value": [0, 0.2, 0] },
                      { "time": 0.3, "value": [0, 0, 0] }, { "time": 0.45, "value": [0, 0.2, 0] },
                      { "time": 0.6, "value": [0, 0, 0] } ] },
          { "path": "Body/LegL", "property": "Transform.localEulerAngles",
            "keys": [ { "time": 0, "value": [30, 0, 0] }, { "time": 0.3, "value": [-30, 0, 0] },
              { "time": 0.6, "value": [30, 0, 0] } ] },
          { "path": "Body/LegR", "property": "Transform.localEulerAngles",
            "keys": [ { "time": 0, "value": [-30, 0, 0] }, { "time": 0.3, "value": [30, 0, 0] },
              { "time": 0.6, "value": [-30, 0, 0] } ] },
          { "path": "Body/Tank", "property": "Transform.localScale", "interpolation": "smooth",
            "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 0.3, "value": [1.05, 0.95, 1.05] },
              { "time": 0.6, "value": [1, 1, 1] } ] }
        ],
        "events": [ { "time": 0.15, "function": "OnLeftFootprint" }, { "time": 0.45,
          "function": "OnRightFootprint" } ] } },
    { "name": "Jump", "clip": { "length": 0.5 } }
  ],
  "transitions": [
    { "from": "Idle", "to": "Run", "conditions": [ { "bool": "run" } ] },
    { "from": "AnyState", "to": "Jump", "conditions": [ { "trigger": "jump" } ] },
    { "from": "Jump", "to": "Run", "exitTime": 1 }
  ]
})";

// Receives the clip's events. The animator finds these methods through their reflected names, so
// they do nothing for the clip until Stage has registered them.
class Footprints : public engine::Component {
public:
    int count = 0;
    void OnLeftFootprint() { ++count; }
    void OnRightFootprint() { ++count; }
};

// The engine member is initialised before the constructor body runs, so objects and components can
// be created there. It is destroyed after the destructor body, so console logging is already back
// on while the engine shuts down.
struct Stage {
    engine::Engine engine{engine::EngineConfig{}};
    explicit Stage(int animators) {
        engine::Log::SetConsoleEnabled(false);
        engine::RegisterAnimTypes();
        // The strings given to Method are the ones the clip's "function" entries use; renaming one
        // side alone breaks the link.
        engine::Reflect<Footprints>("BenchFootprints")
            .Method("OnLeftFootprint", &Footprints::OnLeftFootprint)
            .Method("OnRightFootprint", &Footprints::OnRightFootprint);
        // Parsed once per Stage and shared by all its animators, so the number of runners doesn't
        // change the loading work.
        auto controller = std::dynamic_pointer_cast<engine::AnimatorController>(engine::DataLoader::LoadAsset(
            engine::DataLoader::ParseText(RUNNER, "runner.json"), "runner.json"));
        for (int i = 0; i < animators; ++i) {
            engine::SceneObject* runner = engine::SceneObject::Create("Runner" + std::to_string(i));
            // "Body" and the three parts below it spell out the curve paths, such as "Body/LegL",
            // starting from the object that carries the Animator.
            engine::SceneObject* body = engine::SceneObject::Create("Body", &runner->GetTransform());
            for (const char* part : {"LegL", "LegR", "Tank"})
                engine::SceneObject::Create(part, &body->GetTransform());
            runner->AddComponent<Footprints>();
            runner->AddComponent<engine::Animator>()->controller = controller;
        }
        // Running this frame in the constructor keeps the one-time binding out of the timed loops.
        engine.RunFrame(FRAME);  // binds every clip's curves once
    }
    ~Stage() { engine::Log::SetConsoleEnabled(true); }
};

// The animate phase alone: 100 animators advance one frame.
void BM_HundredAnimatorsOneFrame(benchmark::State& state) {
    // Built before the loop, so setup isn't timed. The library may call this function several
    // times with growing iteration counts, and each call builds a fresh Stage.
    Stage stage(ANIMATORS);
    auto& system = stage.engine.GetSystem<engine::AnimationSystem>();
    // Calls the system directly, which leaves out everything else RunFrame does; the whole-frame
    // benchmark below shows the difference.
    for (auto _ : state) system.OnAnimate(FRAME);
    // Counts one item per animator per frame, so 1,000 iterations report 100,000 items.
    state.SetItemsProcessed(state.iterations() * ANIMATORS);
}
BENCHMARK(BM_HundredAnimatorsOneFrame);

// A whole engine frame with the same 100 animators, for scale.
void BM_HundredAnimatorsWholeFrame(benchmark::State& state) {
    Stage stage(ANIMATORS);
    for (auto _ : state) stage.engine.RunFrame(FRAME);
    state.SetItemsProcessed(state.iterations() * ANIMATORS);
}
BENCHMARK(BM_HundredAnimatorsWholeFrame);

// 100 move tweens stepped one frame (long enough never to end during the run).
void BM_HundredTweensOneFrame(benchmark::State& state) {
    // No runners, so the animate phase has only the tweens to step.
    Stage stage(0);
    auto& system = stage.engine.GetSystem<engine::AnimationSystem>();
    // Reuses ANIMATORS as the number of tweens, which the item count below relies on.
    for (int i = 0; i < ANIMATORS; ++i) {
        engine::Transform& t = engine::SceneObject::Create("T")->GetTransform();
        // A duration of 1e9 stepped by 1/60 would need about 6e10 iterations to finish, so the
        // number of running tweens stays constant.
        engine::Tween::Move(t, {1, 2, 3}, 1e9f).SetEase(engine::Ease::InOutSine);
    }
    for (auto _ : state) system.OnAnimate(FRAME);
    state.SetItemsProcessed(state.iterations() * ANIMATORS);
}
BENCHMARK(BM_HundredTweensOneFrame);

}  // namespace

BENCHMARK_MAIN();
