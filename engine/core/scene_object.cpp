/*
 * Implements the nodes of the scene tree: creating them, attaching components, switching them on
 * and off, destroying them and finding them by name or tag. A root is owned by its scene and a
 * child by its parent's transform, so creation, destruction and moves between scenes hand over a
 * shared pointer. The active state of the hierarchy is cached per object and refreshed before any
 * hook runs. Hooks may change the tree or the component list, so the lifecycle walks use snapshots
 * or check again after each call.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)), transform(*this) {
}

SceneObject::~SceneObject() = default;

// Falls back to the active scene, and when there is none creates one named "Untitled", so the
// object always has a scene.
SceneObject* SceneObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = SceneManager::Get().ActiveScene();
    if (!scene) scene = SceneManager::Get().CreateScene("Untitled");
    auto object = std::make_shared<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    raw->scene = scene;
    scene->AddRoot(std::move(object));
    return raw;
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    if (!parent) return Create(std::move(name), static_cast<Scene*>(nullptr));
    auto object = std::make_shared<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    raw->scene = parent->GetSceneObject().GetScene();
    parent->AttachChild(std::move(object));
    return raw;
}

// Stores the result of a component search, a null one included, so that repeated misses are quick
// too. An entry for the same type is overwritten, which happens when the remembered component has
// been destroyed.
void SceneObject::Remember(const std::type_info& type, Component* component) const {
    for (size_t i = 0; i < lookupCount; ++i) {
        if (lookups[i].type != &type) continue;
        lookups[i].component = component;
        return;
    }
    // Full: the oldest entry makes room, so an object asked for many types allocates nothing.
    size_t slot = lookupCount < lookups.size() ? lookupCount++ : nextEvicted++ % lookups.size();
    lookups[slot] = {&type, component};
}

void SceneObject::StoreComponent(std::shared_ptr<Component> component) {
    components.push_back(std::move(component));
    // A remembered "none" may be wrong once a component is added, so the lookups must go.
    ForgetLookups();
}

void SceneObject::EraseComponent(const Component& component) {
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == components.end()) return;
    Engine::Get().Bury(*it);
    components.erase(it);
    ForgetLookups();
}

void SceneObject::ForgetLookups() {
    lookupCount = 0;
    nextEvicted = 0;
}

bool SceneObject::IsGone(const Component* c) {
    return c->IsDestroyed();
}

// An object's state depends only on its own flag and its parent's cached state, so a change has to
// be passed down from the top and the walk can stop wherever nothing changed.
void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform.Parent();
    bool now = activeSelf && (!parent || parent->GetSceneObject().activeInHierarchy);
    if (now == activeInHierarchy) return;  // and so the same for every object below
    activeInHierarchy = now;
    for (const auto& child : transform.OwnedChildren()) child->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf || IsDestroyed()) return;
    // Hooks run only if the state in the hierarchy really flips. Under an inactive parent just the
    // flag changes, and the hooks wait until the parent is activated.
    bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    // Brings the whole subtree up to date first, so hooks already see the new state of each
    // object.
    RefreshActiveInHierarchy();
    bool nowActive = ActiveInHierarchy();
    if (!wasActive && nowActive) ActivateTree();
    if (wasActive && !nowActive) DeactivateTree();
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform.Parent(); t; t = t->Parent())
        path = t->GetSceneObject().name + "/" + path;
    return path;
}

Component* SceneObject::Attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before the hooks run, as they may use the object. On an inactive object
    // they are put off until ActivateTree.
    raw->owner = this;
    StoreComponent(std::move(component));
    if (ActiveInHierarchy()) {
        raw->RunAwake();
        raw->RunEnable();
    }
    return raw;
}

void SceneObject::ActivateTree() {
    // Parents before children; an object made inactive by a hook stops the walk below it.
    if (!ActiveInHierarchy() || IsDestroyed()) return;
    // Indexed and measured anew each round, because a hook may add components and reallocate the
    // list.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyed()) continue;
        c->RunAwake();
        // The awake hook may have switched the object off; then neither this component's enable
        // nor the rest of the walk may follow.
        if (!ActiveInHierarchy()) return;
        c->RunEnable();
    }
    Snapshot<std::shared_ptr<SceneObject>> children(transform.OwnedChildren());  // hooks may re-parent
    for (const auto& child : children) {
        // Skips a child that an earlier hook moved to another parent.
        if (child->GetTransform().Parent() == &transform) child->ActivateTree();
    }
}

// Runs in the reverse order of ActivateTree: children first, then this object's components from
// last to first.
void SceneObject::DeactivateTree() {
    Snapshot<std::shared_ptr<SceneObject>> children(transform.OwnedChildren());
    for (const auto& child : children) {
        // A child whose own flag is off was already inactive, so its subtree has nothing to
        // disable.
        if (child->activeSelf) child->DeactivateTree();
    }
    for (size_t i = components.size(); i-- > 0;) {
        // A disable hook may have shortened the list since the loop began, so the index is tested
        // again.
        if (i < components.size()) components[i]->RunDisable();
    }
}

void SceneObject::DestroyTree() {
    if (IsDestroyed()) return;
    // Marked before any hook runs, so a hook that destroys this object again returns at once
    // instead of recursing.
    MarkDestroyed();
    Snapshot<std::shared_ptr<SceneObject>> children(transform.OwnedChildren());
    for (const auto& child : children) child->DestroyTree();
    Snapshot<std::shared_ptr<Component>> comps(components);
    // Components go last to first, after all the children, and the snapshot holds them even if a
    // hook erases some from the object.
    for (size_t i = comps.Items().size(); i-- > 0;) comps.Items()[i]->RunDestroy();
}

void SceneObject::DestroyComponent(Component& component) {
    if (component.IsDestroyed()) return;
    component.RunDestroy();
    EraseComponent(component);
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Hooks run while the object is still in its place in the tree. Only the top object is
    // detached afterwards; its descendants stay attached to it.
    object->DestroyTree();
    Transform& t = object->transform;
    std::shared_ptr<SceneObject> owned;
    if (t.Parent()) {
        owned = t.Parent()->DetachChild(*object);
    } else if (object->scene) {
        owned = object->scene->RemoveRoot(*object);
    }
    if (owned) Engine::Get().Bury(std::move(owned));
}

void SceneObject::Destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    Engine::Get().ScheduleDestroy(*object, delaySeconds);
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Only a root can be moved between scenes, so a child is first taken from its parent.
    if (object->transform.Parent()) object->transform.SetParent(nullptr, true);
    Scene* target = SceneManager::Get().PersistentScene();
    if (object->scene == target) return;
    auto owned = object->scene ? object->scene->RemoveRoot(*object) : nullptr;
    if (!owned) return;
    // AddRoot sets the scene of the root alone, so the descendants are updated here.
    object->SetSceneRecursive(target);
    target->AddRoot(std::move(owned));
}

void SceneObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (const auto& child : transform.OwnedChildren()) child->SetSceneRecursive(newScene);
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    SceneObject* found = nullptr;
    size_t slash = nameOrPath.find('/');
    // For "Root/Child/Leaf" the root name is "Root" and the rest is "Child/Leaf". Without a slash
    // the whole text is one name, looked for at every depth.
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    SceneManager::Get().ForEachRoot([&](SceneObject& root) {
        // The walk can't be broken off, so the remaining roots are skipped here. If a path fails
        // under one root, the next root of the same name is still tried.
        if (found) return;
        if (slash != std::string_view::npos) {
            if (root.Name() != rootName || !root.ActiveInHierarchy()) return;
            Transform* t = root.GetTransform().Find(rest);
            if (t && t->GetSceneObject().ActiveInHierarchy()) found = &t->GetSceneObject();
            return;
        }
        root.VisitTree(false, [&](const SceneObject& o) {
            if (!found && o.Name() == nameOrPath) found = const_cast<SceneObject*>(&o);
        });
    });
    return found;
}

// Passing false to VisitTree leaves out inactive objects and everything below them.
std::vector<SceneObject*> SceneObject::FindWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    SceneManager::Get().ForEachRoot([&](SceneObject& root) {
        root.VisitTree(false, [&](const SceneObject& o) {
            if (o.tag == tag) out.push_back(const_cast<SceneObject*>(&o));
        });
    });
    return out;
}

}  // namespace engine
