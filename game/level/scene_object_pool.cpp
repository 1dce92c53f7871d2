/*
 * Recycles scene objects through two lists: Get moves the top of the stack to the active list or
 * makes a new object, and Deactive moves it back, switched off. The lists hold references whose
 * objects the scene may already have destroyed, so Get checks what it pops. The pool can grow past
 * its first size, and CleanUpObjects with keepMaxSize trims it again.
 */
#include "game/level/scene_object_pool.h"

#include <algorithm>

#include "engine/core/transform.h"

SceneObjectPool::SceneObjectPool(std::shared_ptr<engine::Template> template_, int size,
                                 engine::Transform* parent)
    : max_size(size),
      saveTemplate(std::move(template_)),
      saveParent(parent ? &parent->GetSceneObject() : nullptr) {
    // Room for the whole pool handed out and back, so taking and returning allocates nothing.
    deactiveGroup.reserve(static_cast<size_t>(std::max(size, 0)));
    activeGroup.reserve(static_cast<size_t>(std::max(size, 0)));
    for (int i = 0; i < size; ++i) {
        if (engine::SceneObject* object = GenerateNew(saveTemplate, parent))
            deactiveGroup.emplace_back(object);
    }
}

engine::SceneObject* SceneObjectPool::GenerateNew(const std::shared_ptr<engine::Template>& template_,
                                                  engine::Transform* parent) {
    if (!template_) return nullptr;
    engine::SceneObject* object = engine::Instantiate(template_);
    if (!object) return nullptr;
    engine::Transform& transform = object->GetTransform();
    transform.SetPositionAndRotation(engine::Vec3(), engine::Quat());
    transform.SetParent(parent, false);
    object->SetActive(false);
    return object;
}

// Gives null once the parent's object is gone; objects made after that get no parent.
engine::Transform* SceneObjectPool::Parent() const {
    engine::SceneObject* parent = saveParent.Get();
    return parent ? &parent->GetTransform() : nullptr;
}

engine::SceneObject* SceneObjectPool::Get() {
    if (!deactiveGroup.empty()) {
        engine::Ref<engine::SceneObject> top = deactiveGroup.back();
        deactiveGroup.pop_back();
        // At most one dead entry is dropped per call: a new object is then made, even if live ones
        // lie deeper in the stack.
        if (engine::SceneObject* object = top.Get()) {
            activeGroup.push_back(top);
            return object;
        }
    }
    return MakeActive();
}

engine::SceneObject* SceneObjectPool::MakeActive() {
    engine::SceneObject* object = GenerateNew(saveTemplate, Parent());
    if (object) activeGroup.emplace_back(object);
    return object;
}

void SceneObjectPool::Deactive(engine::SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    auto listed = std::find(activeGroup.begin(), activeGroup.end(), object);
    if (listed != activeGroup.end()) activeGroup.erase(listed);
    object->SetActive(false);
    if (std::find(deactiveGroup.begin(), deactiveGroup.end(), object) == deactiveGroup.end()) {
        deactiveGroup.emplace_back(object);
    }
}

void SceneObjectPool::CleanUpObjects(bool keepMaxSize) {
    // Loops over a copy, because Deactive erases from activeGroup and would invalidate the
    // iterators.
    auto handedOut = activeGroup;
    for (const auto& ref : handedOut) Deactive(ref.Get());
    // Drops the entries Deactive skipped because their objects were already destroyed.
    activeGroup.clear();
    if (!keepMaxSize) return;
    // With max_size 10 and 13 objects pooled, the last three are destroyed.
    while (static_cast<int>(deactiveGroup.size()) > max_size) {
        engine::SceneObject::Destroy(deactiveGroup.back().Get());
        deactiveGroup.pop_back();
    }
}

void SceneObjectPool::ClearAll() {
    while (!activeGroup.empty()) {
        engine::SceneObject::Destroy(activeGroup.back().Get());
        activeGroup.pop_back();
    }
    for (const auto& ref : deactiveGroup) engine::SceneObject::Destroy(ref.Get());
    deactiveGroup.clear();
}
