// One running engine: clocks, scenes, routines, the live components and the frame loop.
#pragma once

#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/log_console.h"
#include "engine/core/object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class ResourceCache;

struct EngineConfig {
    std::filesystem::path assetsDir;  // holds resources/, scenes/, settings/, streaming/
    bool headless = true;
    // Searched after assetsDir/resources, in order (the build's generated-assets/resources).
    std::vector<std::filesystem::path> extraResourcesDirs;
    // Searched after assetsDir/streaming, in order (font bundles made at build time).
    std::vector<std::filesystem::path> extraStreamingDirs;
};

// Exactly one engine is current at a time; the static facades (Time, SceneManager, Resources)
// read it. Tests make a fresh one per case.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    const EngineConfig& Config() const { return config; }
    TimeState& Clock() { return time; }
    SceneManager& Scenes() { return *scenes; }
    RoutineScheduler& Routines() { return routines; }
    ResourceCache& Resources() { return *resources; }
    // The log's latest lines, taken from this engine's creation to its end.
    LogConsole& Console() { return console; }

    // A module's frame hooks, created on first use and kept for the engine's life.
    template <class T>
    T& GetSystem() {
        auto it = systems.find(std::type_index(typeid(T)));
        if (it != systems.end()) return static_cast<T&>(*it->second);
        auto system = std::make_unique<T>();
        T& ref = *system;
        AddSystem(std::type_index(typeid(T)), std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        auto it = systems.find(std::type_index(typeid(T)));
        return it == systems.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // One frame, in this order: input; fixed steps (FixedUpdate, physics and its contact events
    // per step); Start of new components; Update; routines; the console's listeners; animators and
    // tweens; LateUpdate; camera brain; render; end-of-frame routines; deferred destruction; scene
    // operations.
    void RunFrame(float realDeltaSeconds);

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Bookkeeping called by SceneObject and Component.
    void RegisterLive(Component& component);
    void UnregisterLive(Component& component);
    void QueueStart(Component& component);
    void ScheduleDestroy(Object& object, float delaySeconds);
    void Bury(std::shared_ptr<Object> object);
    void OnSceneLoaded(Scene& scene);
    void OnInstantiated(SceneObject& root);
    void OnSceneUnloaded(Scene& scene);
    // Many objects are destroyed while one lives (a scene's): systems may do their part in bulk.
    class DestroyBatch {
    public:
        DestroyBatch();
        ~DestroyBatch();
        DestroyBatch(const DestroyBatch&) = delete;
        DestroyBatch& operator=(const DestroyBatch&) = delete;
    };

private:
    void AdvanceClocks(float realDeltaSeconds);
    void RunFixedSteps();
    void StartNewComponents();
    void UpdateComponents();
    void LateUpdateComponents();
    void RunDeferredDestruction();
    void CompactLive();
    template <class F>
    void ForEachSystem(F&& call);
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);

    struct DeferredDestroy {
        Ref<Object> target;
        double due;
    };

    EngineConfig config;
    TimeState time;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<ResourceCache> resources;
    RoutineScheduler routines;
    LogConsole console;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems;
    // Replaced, never changed in place, when a system is added: a frame hook that creates a
    // system leaves the walk in progress on the list it started with, and walks copy nothing.
    std::shared_ptr<const std::vector<EngineSystem*>> orderedSystems;
    std::vector<Component*> live;  // awoken components in awake order; null where destroyed
    size_t liveHoles = 0;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Component>> startBatch;  // scratch of StartNewComponents; keeps its room
    std::vector<DeferredDestroy> deferred;
    std::vector<DeferredDestroy> deferredDue;  // scratch of RunDeferredDestruction; keeps its room
    std::vector<std::shared_ptr<Object>> graveyard;
    Engine* previous = nullptr;
};

}  // namespace engine
