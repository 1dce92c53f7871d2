/*
 * Holds the root objects of a scene in order and owns them. Each object stores its own slot in the
 * list, so removal finds it without a search and leaves a null hole; Compact later closes the
 * holes and rewrites the slots. Code that needs true positions has to compact first.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/slot_list.h"

namespace engine {

namespace {
uint64_t nextSceneHandle = 1;
constexpr size_t ROOTS_RESERVED = 16;
}  // namespace

Scene::Scene(std::string sceneName, int index)
    : name(std::move(sceneName)), buildIndex(index), handle(nextSceneHandle++) {
    // Objects moved to the top while a level plays (footprints left behind) find room.
    roots.reserve(ROOTS_RESERVED);
}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    Compact();
    std::vector<SceneObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

void Scene::Compact() const {
    if (holes == 0) return;
    holes = 0;
    std::erase(roots, nullptr);
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->rootSlot = i;
}

// A negative or too large index appends. Otherwise the object goes in at that place, and every
// slot from there on is renumbered.
void Scene::AddRoot(std::shared_ptr<SceneObject> object, int index) {
    object->scene = this;
    // The index counts roots, not holes; and holes are closed rather than the list grown.
    if (index >= 0 || (holes > 0 && roots.size() == roots.capacity())) Compact();
    if (index < 0 || index >= static_cast<int>(roots.size())) {
        object->rootSlot = roots.size();
        roots.push_back(std::move(object));
        return;
    }
    roots.insert(roots.begin() + index, std::move(object));
    for (size_t i = static_cast<size_t>(index); i < roots.size(); ++i) roots[i]->rootSlot = i;
}

std::shared_ptr<SceneObject> Scene::RemoveRoot(SceneObject& object) {
    size_t slot = object.rootSlot;
    // The stored slot is trusted only if it really points at this object; a child or an object of
    // another scene gives null.
    if (slot >= roots.size() || roots[slot].get() != &object) return nullptr;
    auto owned = std::move(roots[slot]);
    roots[slot] = nullptr;
    object.rootSlot = NO_SLOT;
    ++holes;
    return owned;
}

int Scene::RootIndex(const SceneObject& object) const {
    Compact();
    size_t slot = object.rootSlot;
    if (slot >= roots.size() || roots[slot].get() != &object) return -1;
    return static_cast<int>(slot);
}

// The index counts the roots left after removal: with A, B, C, moving A to 1 closes its hole to B,
// C and gives B, A, C. An object that is not a root here is left alone.
void Scene::MoveRoot(SceneObject& object, int index) {
    auto owned = RemoveRoot(object);
    if (owned) AddRoot(std::move(owned), index);
}

}  // namespace engine
