// The build's scene list and the loaded scenes, loaded and unloaded over frames.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/snapshot.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    static constexpr const char* PERSISTENT_SCENE = "DontDestroyOnLoad";

    static SceneManager& Get();

    // Reads "settings/build.json" ({"scenes": ["boot", ...]}) under the assets folder.
    void LoadBuildList(const std::filesystem::path& assetsDir);
    void SetBuildList(std::vector<std::string> sceneNames);
    const std::vector<std::string>& BuildList() const { return buildList; }
    int BuildIndexOf(std::string_view sceneName) const;

    // The scene's objects exist (awoken) when the operation reports done, one frame later at least.
    // A scene not in the build list logs an error and gives an operation that fails at once.
    AsyncOperationPtr LoadSceneAsync(std::string_view sceneName,
                                     LoadSceneMode mode = LoadSceneMode::Additive);
    // Loads at once, without waiting for the end of the frame (the first scene of a run).
    // Returns none, with the error logged, when the scene is unknown or broken.
    Scene* LoadSceneNow(std::string_view sceneName, LoadSceneMode mode = LoadSceneMode::Additive);
    // Returns none when the scene is not loaded (or already unloading).
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    AsyncOperationPtr UnloadSceneAsync(std::string_view sceneName);
    // An empty scene created at once (tests, samples, generated content).
    Scene* CreateScene(std::string name);

    Scene* ActiveScene() const;
    bool SetActiveScene(Scene* scene);
    // Loaded scenes in load order; the persistent scene is not among them.
    size_t SceneCount() const;
    Scene* SceneAt(size_t index) const;
    Scene* SceneByName(std::string_view name) const;
    Scene* PersistentScene();

    // Components of a type across loaded scenes in scene order (persistent scene last), each
    // scene's trees depth first, parents first.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachRoot([&](SceneObject& root) {
            for (T* c : root.GetComponentsInChildren<T>(includeInactive)) {
                if (includeInactive || c->IsActiveAndEnabled()) out.push_back(c);
            }
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class F>
    void ForEachRoot(F&& visit) const {
        for (const auto& scene : scenes) VisitRoots(*scene, visit);
        if (persistent) VisitRoots(*persistent, visit);
    }

    // Runs the requested loads and unloads; the engine calls it at the end of each frame.
    void ProcessOperations();
    // Unloads every scene at once (engine shutdown, tests).
    void UnloadAll();

private:
    // Walks a copy kept from walk to walk, since a visit may add or remove roots.
    template <class F>
    static void VisitRoots(const Scene& scene, F& visit) {
        scene.Compact();
        const Snapshot<SceneObject*> roots(scene.roots, [](const auto& root) { return root.get(); });
        for (SceneObject* root : roots) visit(*root);
    }

    struct PendingOperation {
        enum class Kind { Load, Unload } kind;
        std::string sceneName;
        LoadSceneMode mode = LoadSceneMode::Additive;
        Scene* scene = nullptr;
        AsyncOperationPtr operation;
        uint64_t requestedFrame = 0;
    };

    void RunLoad(PendingOperation& op);
    void RunUnload(PendingOperation& op);
    void DestroySceneObjects(Scene& scene);
    bool IsUnloadPending(const Scene* scene) const;

    std::filesystem::path scenesDir;
    std::vector<std::string> buildList;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::vector<PendingOperation> pending;
};

}  // namespace engine
