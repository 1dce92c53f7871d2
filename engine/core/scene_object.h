// A named node of a scene: tag, layer, active flag, transform and components.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject final : public Object {
public:
    // Creates a root object of `scene` (the active scene when null), or a child of `parent`.
    static SceneObject* Create(std::string name, Scene* scene = nullptr);
    static SceneObject* Create(std::string name, Transform* parent);

    // Destroyed now: hooks run at once and references read as absent.
    static void DestroyImmediate(SceneObject* object);
    // Destroyed at the end of this frame, or once `delaySeconds` of scaled time have passed.
    static void Destroy(SceneObject* object, float delaySeconds = 0.0f);
    // Moves a root object into the scene that survives scene unloads.
    static void DontDestroyOnLoad(SceneObject* object);
    // First active object with that name in any loaded scene; or a path "Root/Child".
    static SceneObject* Find(std::string_view nameOrPath);
    static std::vector<SceneObject*> FindWithTag(std::string_view tag);

    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view other) const { return tag == other; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    // "Root/Child/Leaf" from the scene root.
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component made elsewhere (by the type registry); runs its hooks as AddComponent does.
    Component* Attach(std::shared_ptr<Component> component);

    // Remembered per type until the components change, so hot paths pay no dynamic_cast.
    template <class T>
    T* GetComponent() const {
        const std::type_info& type = typeid(T);
        // Compared by address: a program has one type_info per type (a second copy would only
        // cost a second entry), and comparing names would cost a string compare per entry.
        for (size_t i = 0; i < lookupCount; ++i) {
            const Lookup& l = lookups[i];
            if (l.type != &type) continue;
            if (!l.component || !IsGone(l.component)) return static_cast<T*>(l.component);
            break;  // destroyed since: search again
        }
        T* found = SearchComponent<T>();
        Remember(type, found);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
        return out;
    }
    // Calls `visit` for each live component of type T, in order, without building a list.
    template <class T, class F>
    void ForEachComponent(F&& visit) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) visit(*t);
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&out](const SceneObject& o) {
            o.ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (T* c = t->GetSceneObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    // Calls `visit` for this object and its descendants, parents first.
    template <class F>
    void VisitTree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        visit(*this);
        for (const auto& child : transform.OwnedChildren()) child->VisitTree(includeInactive, visit);
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class DataLoader;

    struct Lookup {
        const std::type_info* type;
        Component* component;  // null: the object has none of that type
    };

    template <class T>
    T* SearchComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    void Remember(const std::type_info& type, Component* component) const;
    // Every change to the component list goes through these, which forget the lookups.
    void StoreComponent(std::shared_ptr<Component> component);
    void EraseComponent(const Component& component);
    void ForgetLookups();

    static bool IsGone(const Component* c);
    // Recomputes the cached active state of this object and those below it, after its own flag
    // or its parent changed; hooks do not run.
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene* newScene);
    void DestroyComponent(Component& component);
    // Lifecycle walks; see Component for the order.
    void ActivateTree();
    void DeactivateTree();
    void DestroyTree();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;  // activeSelf of this object and every parent
    Transform transform;
    Scene* scene = nullptr;
    size_t rootSlot = static_cast<size_t>(-1);  // place among the scene's roots while it is one
    std::vector<std::shared_ptr<Component>> components;
    mutable std::array<Lookup, 8> lookups{};
    mutable size_t lookupCount = 0;
    mutable size_t nextEvicted = 0;
};

}  // namespace engine
