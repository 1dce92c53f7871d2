// The generic level: a registry of level items of type C that gets the level's begin, end and
// ticks, pointer input gating, templates by path, and the level data text cut into tokens.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "game/level/base_level.h"
#include "game/level/pointer_entry_points.h"

namespace Base {

// Appends the tokens of a level data text to `tokens`: lines end at LF, CR or CR LF; within a
// line every white-space character (Unicode's White_Space: tab, the spaces, next line, ...)
// ends a token; empty tokens are dropped. Bytes that are not valid UTF-8 are token characters.
void TokenizeLevelData(std::string_view text, std::vector<std::string>& tokens);

// Loads the template at `path` under `prefix` ("Levels/" + "Plain"; a rooted path stands alone).
// None, with the error logged, when nothing is there or the file is broken.
std::shared_ptr<engine::Template> LoadLevelTemplate(const std::string& prefix, const std::string& path);
std::string JoinTemplatePath(const std::string& prefix, const std::string& path);

// P is the concrete level class (deriving from LevelGeneric<P, C>), C its item base class.
template <class P, class C>
class LevelGeneric : public Level, public PointerEntryPoints {
public:
    std::string templatePath;  // resource folder prefix of GetTemplate
    std::map<std::string, std::shared_ptr<engine::Template>> templateCache;  // misses too
    std::map<std::string, std::vector<std::string>> templateGroups;
    std::vector<engine::Ref<C>> levelItems;  // in registration order
    bool autoAddLevelItems = true;           // BeginLevel registers the items already in the scenes
    // Scratch list of LoadData, shared by every level of this type; LoadData is not re-entrant.
    static inline std::vector<std::string> tokens;

    void Awake() override {
        Level::Awake();
        templateCache.clear();
        templateGroups.clear();
        levelItems.clear();
    }
    void OnDestroy() override { levelItems.clear(); }

    // Begins the item; lists it unless it is listed already (so a second add begins it again).
    void AddItem(C* item) {
        if (!item) return;
        item->SetLevel(static_cast<P*>(this));
        item->BeginLevel();
        for (const engine::Ref<C>& listed : levelItems) {
            if (listed == item) return;
        }
        levelItems.emplace_back(item);
    }

    void BeginLevel(bool /*isRefresh*/) override {
        if (autoAddLevelItems) {
            for (C* item : engine::SceneManager::Get().FindObjectsOfType<C>()) AddItem(item);
        }
        if (data) LoadData(*data);
        processTouch = true;
    }

    void EndLevel(bool /*isRefresh*/) override {
        processTouch = false;
        for (size_t i = 0; i < levelItems.size(); ++i) {
            if (C* item = levelItems[i].Get()) item->EndLevel();
        }
    }

    // Walks the items listed at the start: gone ones are dropped, deleted ones detached, ended,
    // destroyed and dropped, the others updated and kept in order. Items added during the walk
    // close up behind the kept ones and are first updated next frame.
    void UpdateLevel(float dt) override {
        const size_t count = levelItems.size();
        if (count < 1) return;
        size_t w = 0;
        for (size_t r = 0; r < count; ++r) {
            engine::Ref<C> entry = levelItems[r];
            C* item = entry.Get();
            if (!item) continue;
            if (item->IsDeleted()) {
                Remove(*item);
                continue;
            }
            item->UpdateLevel(dt);
            if (levelItems.size() < count) return;  // the list was dropped under the walk
            levelItems[w++] = entry;
        }
        if (w < count)
            levelItems.erase(levelItems.begin() + static_cast<std::ptrdiff_t>(w),
                             levelItems.begin() + static_cast<std::ptrdiff_t>(count));
    }

    void FixedUpdateLevel(float dt) override {
        const size_t count = levelItems.size();
        for (size_t i = 0; i < count && i < levelItems.size(); ++i) {
            C* item = levelItems[i].Get();
            if (item && !item->IsDeleted()) item->FixedUpdateLevel(dt);
        }
    }

    void LateUpdateLevel(float dt) override {
        const size_t count = levelItems.size();
        for (size_t i = 0; i < count && i < levelItems.size(); ++i) {
            C* item = levelItems[i].Get();
            if (item && !item->IsDeleted()) item->LateUpdateLevel(dt);
        }
    }

    void HomeCleanup() override {}

    void SetTemplatePath(const std::string& path) { templatePath = path; }
    void RegisterTemplateGroup(const std::string& groupName, const std::string& path) {
        templateGroups[groupName].push_back(path);
    }

    void LoadData(const engine::TextAsset& asset) { LoadData(asset.Text()); }
    // Calls LoadData(tokens, count) once with every token of the text, in reading order.
    virtual void LoadData(const std::string& text) {
        tokens.clear();
        struct ClearAfter {
            ~ClearAfter() { tokens.clear(); }
        } clearAfter;
        TokenizeLevelData(text, tokens);
        LoadData(tokens, static_cast<int>(tokens.size()));
    }
    // The level's own reading of the tokens.
    virtual void LoadData(const std::vector<std::string>& /*tokens*/, int /*numTokens*/) {}

protected:
    void Cleanup() override {
        for (const engine::Ref<C>& entry : levelItems) {
            if (C* item = entry.Get(); item && item->IsDeleted())
                engine::SceneObject::Destroy(&item->GetSceneObject());
        }
    }

    // The cached template; a miss is loaded once and cached, found or not.
    std::shared_ptr<engine::Template> GetTemplate(const std::string& path) {
        if (auto it = templateCache.find(path); it != templateCache.end()) return it->second;
        std::shared_ptr<engine::Template> found = LoadLevelTemplate(templatePath, path);
        templateCache[path] = found;
        return found;
    }

    engine::SceneObject* SpawnSceneObject(const std::string& path, engine::Transform* parent) {
        return SpawnSceneObject(GetTemplate(path), parent);
    }
    engine::SceneObject* SpawnSceneObject(const std::string& path, engine::Vec3 position,
                                          engine::Quat rotation, engine::Transform* parent) {
        return SpawnSceneObject(GetTemplate(path), position, rotation, parent);
    }
    engine::SceneObject* SpawnSceneObject(const std::shared_ptr<engine::Template>& source,
                                          engine::Transform* parent) {
        if (!source) {
            engine::Log::Error(GetSceneObject().Path() + ": cannot spawn from a missing template");
            return nullptr;
        }
        return engine::Instantiate(source, parent);
    }
    engine::SceneObject* SpawnSceneObject(const std::shared_ptr<engine::Template>& source,
                                          engine::Vec3 position, engine::Quat rotation,
                                          engine::Transform* parent) {
        engine::SceneObject* object = SpawnSceneObject(source, parent);
        if (object) object->GetTransform().SetPositionAndRotation(position, rotation);
        return object;
    }

    C* SpawnItem(const std::string& path, engine::Transform* parent) {
        return TakeItem(SpawnSceneObject(path, parent), path);
    }
    C* SpawnItem(const std::string& path, engine::Vec3 position, engine::Quat rotation,
                 engine::Transform* parent) {
        return TakeItem(SpawnSceneObject(path, position, rotation, parent), path);
    }
    C* SpawnItem(const std::shared_ptr<engine::Template>& source, engine::Transform* parent) {
        return TakeItem(SpawnSceneObject(source, parent), source ? source->File() : std::string());
    }
    C* SpawnItem(const std::shared_ptr<engine::Template>& source, engine::Vec3 position,
                 engine::Quat rotation, engine::Transform* parent) {
        return TakeItem(SpawnSceneObject(source, position, rotation, parent),
                        source ? source->File() : std::string());
    }

    // One of the group's paths, drawn uniformly; none for a group never registered.
    C* SpawnRandomGroupItem(const std::string& groupName, engine::Transform* parent) {
        auto it = templateGroups.find(groupName);
        if (it == templateGroups.end() || it->second.empty()) return nullptr;
        const std::vector<std::string>& paths = it->second;
        const std::string path =
            paths[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(paths.size())))];
        return SpawnItem(path, parent);
    }

private:
    void Remove(C& item) {
        item.SetLevel(nullptr);
        item.EndLevel();
        engine::SceneObject::Destroy(&item.GetSceneObject());
    }

    // A template without a C on its root is refused: its object is destroyed and none returned.
    C* TakeItem(engine::SceneObject* object, const std::string& source) {
        if (!object) return nullptr;
        C* item = object->GetComponent<C>();
        if (!item) {
            engine::Log::Error("Template '" + source +
                               "' has no level item on its root; the spawned object is removed");
            engine::SceneObject::Destroy(object);
            return nullptr;
        }
        AddItem(item);
        return item;
    }
};

// Registration of a level class: its name, the level base's methods, the generic level's fields
// and its pointer entry points, then its own fields:
//   ReflectLevel<Drizzle::Level>("Drizzle::Level").Field("mainCharacter", &Drizzle::Level::mainCharacter);
template <class T>
engine::Reflect<T> ReflectLevel(std::string name) {
    T::RegisterEventMethods();
    engine::Reflect<T> reflect = ReflectLevelBase<T>(std::move(name));
    reflect.Field("templatePath", static_cast<std::string T::*>(&T::templatePath))
        .Field("autoAddLevelItems", static_cast<bool T::*>(&T::autoAddLevelItems));
    return reflect;
}

}  // namespace Base
