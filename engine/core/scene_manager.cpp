/*
 * Keeps the list of scene names that may be loaded, the loaded scenes and a queue of requested
 * loads and unloads. Requests are only recorded with their frame number; ProcessOperations later
 * runs those from earlier frames through RunLoad and RunUnload, which report back through the
 * operation object. LoadSceneNow takes the same path but runs its request at once. The persistent
 * scene is held apart from the list, so single loads and unload requests never touch it.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/data_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

SceneManager& SceneManager::Get() {
    return Engine::Get().Scenes();
}

// A missing file is only a warning and keeps the current list, while a malformed one throws
// DataError. The scenes folder is set in either case.
void SceneManager::LoadBuildList(const std::filesystem::path& assetsDir) {
    scenesDir = assetsDir / "scenes";
    std::filesystem::path file = assetsDir / "settings" / "build.json";
    std::ifstream in(file);
    if (!in) {
        Log::Warning("No build list at " + file.string());
        return;
    }
    // The arguments turn off parse exceptions and allow comments in the file; a syntax error shows
    // up as a discarded document, tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        throw DataError(file.string() + ": expected {\"scenes\": [names...]}");
    }
    // Gathered apart from buildList, so a bad entry that throws leaves the old list whole.
    std::vector<std::string> names;
    for (const auto& entry : doc["scenes"]) {
        if (!entry.is_string()) throw DataError(file.string() + ": scenes: every entry must be a scene name");
        names.push_back(entry.get<std::string>());
    }
    SetBuildList(std::move(names));
}

void SceneManager::SetBuildList(std::vector<std::string> sceneNames) {
    buildList = std::move(sceneNames);
}

// Gives the first match when a name is listed twice, and -1 when it is absent.
int SceneManager::BuildIndexOf(std::string_view sceneName) const {
    auto it = std::find(buildList.begin(), buildList.end(), sceneName);
    return it == buildList.end() ? -1 : static_cast<int>(it - buildList.begin());
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (BuildIndexOf(sceneName) < 0) {
        Log::Error("Scene '" + std::string(sceneName) + "' is not in the build list");
        op->Fail("scene not in the build list");
        return op;
    }
    pending.push_back(
        {PendingOperation::Kind::Load, std::string(sceneName), mode, nullptr, op, Time::FrameCount()});
    return op;
}

Scene* SceneManager::LoadSceneNow(std::string_view sceneName, LoadSceneMode mode) {
    auto op = LoadSceneAsync(sceneName, mode);
    if (op->IsDone()) return nullptr;
    // The request just queued is the last one, so it can be taken back off the queue before
    // ProcessOperations sees it. Earlier requests stay queued.
    PendingOperation now = std::move(pending.back());
    pending.pop_back();
    RunLoad(now);
    return op->Failed() ? nullptr : SceneByName(sceneName);
}

bool SceneManager::IsUnloadPending(const Scene* scene) const {
    return std::any_of(pending.begin(), pending.end(), [scene](const PendingOperation& p) {
        return p.kind == PendingOperation::Kind::Unload && p.scene == scene;
    });
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    // Compares addresses only and reads nothing through the pointer, so a scene that has already
    // been unloaded is turned down rather than dereferenced. The persistent scene is not in this
    // list and is turned down too.
    bool known =
        std::any_of(scenes.begin(), scenes.end(), [scene](const auto& s) { return s.get() == scene; });
    if (!scene || !known || IsUnloadPending(scene)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back({PendingOperation::Kind::Unload, scene->Name(), LoadSceneMode::Additive, scene, op,
                       Time::FrameCount()});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view sceneName) {
    return UnloadSceneAsync(SceneByName(sceneName));
}

// The scene has no build index (-1) and counts as loaded from the start. It becomes active only if
// no other scene is.
Scene* SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name), -1);
    scene->loaded = true;
    Scene* raw = scene.get();
    scenes.push_back(std::move(scene));
    if (!active) active = raw;
    return raw;
}

Scene* SceneManager::ActiveScene() const {
    return active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded()) return false;
    active = scene;
    return true;
}

size_t SceneManager::SceneCount() const {
    return scenes.size();
}

Scene* SceneManager::SceneAt(size_t index) const {
    return index < scenes.size() ? scenes[index].get() : nullptr;
}

Scene* SceneManager::SceneByName(std::string_view name) const {
    for (const auto& s : scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

// Made on first use, so ForEachRoot has nothing extra to visit until an object is kept across
// loads.
Scene* SceneManager::PersistentScene() {
    if (!persistent) {
        persistent = std::make_unique<Scene>(PERSISTENT_SCENE, -1);
        persistent->loaded = true;
    }
    return persistent.get();
}

void SceneManager::ProcessOperations() {
    // Operations asked for this frame finish at the end of the next one, so that a load costs a
    // frame at least, as on a device.
    uint64_t frame = Time::FrameCount();
    std::vector<PendingOperation> due;
    std::vector<PendingOperation> later;
    // A request from frame 10 is not due at the end of frame 10, as 10 < 10 is false, but is at
    // the end of frame 11. Both lists keep the order of the requests.
    for (auto& op : pending) (op.requestedFrame < frame ? due : later).push_back(std::move(op));
    // Put back before anything runs: hooks called by a load or unload may queue new requests,
    // which then land in pending and not in the list being walked.
    pending = std::move(later);
    for (auto& op : due) {
        if (op.kind == PendingOperation::Kind::Load) {
            RunLoad(op);
        } else {
            RunUnload(op);
        }
    }
}

void SceneManager::RunLoad(PendingOperation& op) {
    // A single load clears the old scenes before reading the new one, so if the read fails they
    // are already gone and no scene is active.
    if (op.mode == LoadSceneMode::Single) {
        for (const auto& s : scenes) DestroySceneObjects(*s);
        scenes.clear();
        active = nullptr;
    }
    auto scene = std::make_unique<Scene>(op.sceneName, BuildIndexOf(op.sceneName));
    Scene* raw = scene.get();
    scenes.push_back(std::move(scene));
    try {
        DataLoader::LoadScene(scenesDir / (op.sceneName + ".json"), *raw);
    } catch (const DataError& e) {
        Log::Error(std::string("Scene load failed: ") + e.what());
        // The loader may have created some objects before it threw; they are destroyed before the
        // half-built scene leaves the list.
        DestroySceneObjects(*raw);
        std::erase_if(scenes, [raw](const auto& s) { return s.get() == raw; });
        op.operation->Fail(e.what());
        return;
    }
    // Set only after the whole file has loaded, so SetActiveScene refuses the scene until then.
    raw->loaded = true;
    if (!active || op.mode == LoadSceneMode::Single) active = raw;
    // Walks of the roots copy them; objects made while the level plays may add as many again.
    Snapshot<SceneObject*>::Reserve(2 * raw->RootCount());
    Engine::Get().OnSceneLoaded(*raw);
    op.operation->Finish();
}

void SceneManager::RunUnload(PendingOperation& op) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == op.scene; });
    // A single load that ran first may have removed the scene already. The goal is met, so the
    // operation finishes as a success.
    if (it == scenes.end()) {
        op.operation->Finish();
        return;
    }
    // Taken out of the list before its objects die, so hooks that search the loaded scenes no
    // longer find it. The local pointer keeps the scene alive until OnSceneUnloaded has seen it.
    std::unique_ptr<Scene> scene = std::move(*it);
    scenes.erase(it);
    // The longest-loaded scene left takes over as the active one.
    if (active == scene.get()) active = scenes.empty() ? nullptr : scenes.front().get();
    scene->loaded = false;
    DestroySceneObjects(*scene);
    Engine::Get().OnSceneUnloaded(*scene);
    op.operation->Finish();
}

void SceneManager::DestroySceneObjects(Scene& scene) {
    Engine::DestroyBatch batch;
    // RootObjects returns a copy, which is needed because each destruction changes the scene's own
    // root list.
    for (SceneObject* root : scene.RootObjects()) SceneObject::DestroyImmediate(root);
}

void SceneManager::UnloadAll() {
    for (const auto& s : scenes) DestroySceneObjects(*s);
    if (persistent) DestroySceneObjects(*persistent);
    scenes.clear();
    persistent.reset();
    active = nullptr;
    // Queued unloads hold raw pointers to the scenes just freed, so they must go as well.
    pending.clear();
}

}  // namespace engine
