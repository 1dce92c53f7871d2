#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

namespace {
uint64_t nextSceneHandle = 1;
}

Scene::Scene(std::string sceneName, int index)
    : name(std::move(sceneName)), buildIndex(index), handle(nextSceneHandle++) {
}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::shared_ptr<SceneObject> object, int index) {
    object->scene = this;
    if (index < 0 || index >= static_cast<int>(roots.size())) {
        roots.push_back(std::move(object));
    } else {
        roots.insert(roots.begin() + index, std::move(object));
    }
}

std::shared_ptr<SceneObject> Scene::RemoveRoot(SceneObject& object) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots.end()) return nullptr;
    auto owned = *it;
    roots.erase(it);
    return owned;
}

int Scene::RootIndex(const SceneObject& object) const {
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == &object) return static_cast<int>(i);
    return -1;
}

void Scene::MoveRoot(SceneObject& object, int index) {
    auto owned = RemoveRoot(object);
    if (owned) AddRoot(std::move(owned), index);
}

}  // namespace engine
