/*
 * Drives the frame loop and keeps the bookkeeping that lets components and systems come and go
 * while it runs. RunFrame advances the clocks, then walks the live list and the ordered system
 * list phase by phase, leaving destruction, scene operations and compaction to the end. Components
 * enter through RegisterLive and QueueStart and get no update hooks until StartNewComponents marks
 * them started. Removal leaves a null in the live list, so indexes held by a walk in progress stay
 * valid until CompactLive closes the gaps.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/callback_guard.h"
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/trace.h"

namespace engine {

namespace {
Engine* current = nullptr;
constexpr size_t DESTROYS_RESERVED = 64;
}  // namespace

Engine::Engine(EngineConfig cfg)
    : config(std::move(cfg)),
      scenes(std::make_unique<SceneManager>()),
      resources(std::make_unique<ResourceCache>()) {
    // Engines nest like a stack: the destructor puts this pointer back, so a later engine must be
    // destroyed before an earlier one.
    previous = current;
    current = this;
    // Room for the destroys of a busy frame, so effects and pickups going away allocate nothing.
    deferred.reserve(DESTROYS_RESERVED);
    deferredDue.reserve(DESTROYS_RESERVED);
    graveyard.reserve(DESTROYS_RESERVED);
    if (!config.assetsDir.empty()) {
        scenes->LoadBuildList(config.assetsDir);
        Layers::Load(config.assetsDir);
        resources->SetRoot(config.assetsDir);
    }
    for (const auto& dir : config.extraResourcesDirs) resources->AddResourcesDir(dir);
    for (const auto& dir : config.extraStreamingDirs) resources->AddStreamingDir(dir);
    console.Attach();
}

Engine::~Engine() {
    // Hooks that run during teardown reach this engine through Get(), even if another was current.
    // Scenes go before resources and systems, so both still exist while objects are being
    // destroyed.
    current = this;
    console.Detach();
    routines.Clear();
    scenes->UnloadAll();
    graveyard.clear();
    resources->Clear();
    orderedSystems.reset();
    systems.clear();
    current = previous;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

// Sorts a copy of the list and then swaps it in. The sort is stable, so systems with equal Order()
// run in the order they were created.
void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    auto ordered = orderedSystems ? std::make_shared<std::vector<EngineSystem*>>(*orderedSystems)
                                  : std::make_shared<std::vector<EngineSystem*>>();
    ordered->push_back(system.get());
    systems.emplace(type, std::move(system));
    std::stable_sort(ordered->begin(), ordered->end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
    orderedSystems = std::move(ordered);
}

template <class F>
void Engine::ForEachSystem(F&& call) {
    if (!orderedSystems) return;
    // This shared pointer keeps the old list alive if a hook adds a system; the newcomer is first
    // called in the next walk.
    std::shared_ptr<const std::vector<EngineSystem*>> walk = orderedSystems;
    for (EngineSystem* s : *walk) call(*s);
}

void Engine::RunFrame(float realDeltaSeconds) {
    AdvanceClocks(realDeltaSeconds);
    time.inFrame = true;
    ForEachSystem([](EngineSystem& s) { s.OnInput(); });
    RunFixedSteps();
    StartNewComponents();
    UpdateComponents();
    routines.Step();
    console.NotifyChanged();
    ForEachSystem([this](EngineSystem& s) { s.OnAnimate(time.deltaTime); });
    LateUpdateComponents();
    ForEachSystem([this](EngineSystem& s) { s.OnCameraUpdate(time.deltaTime); });
    ForEachSystem([](EngineSystem& s) { s.OnRender(); });
    routines.StepEndOfFrame();
    RunDeferredDestruction();
    scenes->ProcessOperations();
    resources->ProcessOperations();
    ForEachSystem([](EngineSystem& s) { s.OnFrameEnd(); });
    CompactLive();
    // Buried objects are released here, after the last hooks of the frame, so raw pointers to them
    // stay valid until then.
    graveyard.clear();
    time.inFrame = false;
}

void Engine::AdvanceClocks(float realDeltaSeconds) {
    float real = std::max(realDeltaSeconds, 0.0f);
    ++time.frameCount;
    time.unscaledDeltaTime = real;
    time.unscaledTime += real;
    // The cap applies before the scale: a stall longer than MAX_DELTA at time scale 2 advances
    // scaled time by 2 * MAX_DELTA, while unscaled time takes the whole stall.
    time.deltaTime = std::min(real, Time::MAX_DELTA) * time.timeScale;
    time.time += time.deltaTime;
}

void Engine::RunFixedSteps() {
    // Steps of exactly fixedDeltaTime until the physics clock catches up with scaled time;
    // at time scale 0 scaled time stands still and no step runs.
    while (time.fixedTime + time.fixedDeltaTime <= time.time + 1e-9) {
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        // Walks by index and rereads the size because a hook may append to the list and move its
        // storage.
        for (size_t i = 0; i < live.size(); ++i) {
            Component* c = live[i];
            if (c && c->started && c->IsActiveAndEnabled())
                GuardCallback(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        ForEachSystem([this](EngineSystem& s) { s.OnPhysicsStep(time.fixedDeltaTime); });
        time.inFixedStep = false;
    }
}

void Engine::StartNewComponents() {
    // Components made by a Start hook start in the same pass. The queue and the batch swap
    // roles, so objects taken from a pool and activated cost no allocation here.
    while (!startQueue.empty()) {
        startBatch.clear();
        std::swap(startBatch, startQueue);
        for (auto& ref : startBatch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped here as inactive is no longer
            // marked as queued.
            c->startQueued = false;
            if (c->started || !c->IsActiveAndEnabled()) continue;
            // Set before the hook runs, so the component already counts as started inside its own
            // Start.
            c->started = true;
            GuardCallback(c, "Start", [c] { c->Start(); });
        }
    }
    startBatch.clear();
}

void Engine::UpdateComponents() {
    for (size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c && c->started && c->IsActiveAndEnabled()) GuardCallback(c, "Update", [c] { c->Update(); });
    }
}

void Engine::LateUpdateComponents() {
    for (size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c && c->started && c->IsActiveAndEnabled())
            GuardCallback(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
}

void Engine::RunDeferredDestruction() {
    if (deferred.empty()) return;
    // The two lists swap roles, so a destroy waiting for its time costs no allocation per frame.
    // Entries not yet due go back first; a destroy hook may schedule more behind them.
    deferredDue.clear();
    std::swap(deferredDue, deferred);
    for (auto& d : deferredDue) {
        // An entry due at 5.0 goes back at time 4.9 and is destroyed at 5.0.
        if (d.target.Get() && d.due > time.time) deferred.push_back(std::move(d));
    }
    for (auto& d : deferredDue) {
        // Looked up again because an earlier destroy in this loop may have taken this target with
        // it.
        Object* target = d.target.Get();
        if (!target || d.due > time.time) continue;
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            SceneObject::DestroyImmediate(object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            Component::Destroy(component);
        }
    }
    deferredDue.clear();
}

// Closes the gaps in place, keeping awake order: A, null, B becomes A, B, and B's liveIndex drops
// from 2 to 1. It must not run during a walk of the list.
void Engine::CompactLive() {
    if (liveHoles == 0) return;
    liveHoles = 0;
    size_t kept = 0;
    for (Component* c : live) {
        if (!c) continue;
        c->liveIndex = kept;
        live[kept++] = c;
    }
    live.resize(kept);
}

void Engine::SendApplicationPause(bool paused) {
    // A hook may change the live list, so a copy is walked. Nulls written meanwhile don't show in
    // the copy, hence the IsDestroyed check.
    auto snapshot = live;
    for (Component* c : snapshot) {
        if (c && !c->IsDestroyed() && c->IsActiveAndEnabled())
            GuardCallback(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::SendApplicationQuit() {
    auto snapshot = live;
    for (Component* c : snapshot) {
        // Unlike pause, quit also reaches inactive and disabled components.
        if (c && !c->IsDestroyed()) GuardCallback(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

void Engine::RegisterLive(Component& component) {
    component.liveIndex = live.size();
    live.push_back(&component);
}

void Engine::UnregisterLive(Component& component) {
    size_t i = component.liveIndex;
    // A component that is not in the list, or was already removed, fails this test, so a repeated
    // call does nothing.
    if (i >= live.size() || live[i] != &component) return;
    live[i] = nullptr;
    component.liveIndex = Component::NOT_LIVE;
    ++liveHoles;
}

void Engine::QueueStart(Component& component) {
    startQueue.emplace_back(&component);
}

void Engine::ScheduleDestroy(Object& object, float delaySeconds) {
    // Due times use scaled time: a delay of 2.5 at time 10 is due at 12.5, and waits as long as
    // the time scale is 0. Negative delays count as 0.
    deferred.push_back({Ref<Object>(&object), time.time + std::max(delaySeconds, 0.0f)});
}

void Engine::Bury(std::shared_ptr<Object> object) {
    graveyard.push_back(std::move(object));
}

void Engine::OnSceneLoaded(Scene& scene) {
    ForEachSystem([&scene](EngineSystem& s) { s.OnSceneLoaded(scene); });
    Trace::Emit("scene_loaded", {{"scene", scene.Name()}});
}

void Engine::OnInstantiated(SceneObject& root) {
    ForEachSystem([&root](EngineSystem& s) { s.OnInstantiated(root); });
}

// Begin and end both go through Get(), so the same engine must be current at both.
Engine::DestroyBatch::DestroyBatch() {
    Get().ForEachSystem([](EngineSystem& s) { s.OnDestroyBatchBegin(); });
}

Engine::DestroyBatch::~DestroyBatch() {
    Get().ForEachSystem([](EngineSystem& s) { s.OnDestroyBatchEnd(); });
}

void Engine::OnSceneUnloaded(Scene& scene) {
    Trace::Emit("scene_unloaded", {{"scene", scene.Name()}});
}

}  // namespace engine
