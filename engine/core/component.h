// Behaviour attached to a scene object, with the engine's lifecycle hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace engine {

// Lifecycle, dispatched from one place (SceneObject's tree walks and Engine::RunFrame):
//   Awake      once, when the component first exists on an object that is active in the hierarchy
//              (parents before children when a tree is activated or a scene is loaded).
//   OnEnable   after Awake, and each time the component or its object becomes enabled again.
//   Start      once, before the component's first Update, in the frame's start phase.
//   FixedUpdate each physics step, before the physics world steps.
//   Update     each frame; LateUpdate after every Update, routine, animator and tween.
//   OnDisable  when the component or its object stops being enabled (children before parents);
//              stops every routine the component owns.
//   OnDestroy  once, when it is destroyed, after OnDisable (children before parents); only for
//              components that were awoken.
//   OnApplicationPause(true/false) when the application is paused or resumed.
// Update, LateUpdate and FixedUpdate run only for started, enabled components of active objects.
class Component : public Object {
public:
    Component() = default;

    SceneObject& GetSceneObject() const { return *owner; }
    Transform& GetTransform() const { return owner->GetTransform(); }
    const std::string& Name() const { return owner->Name(); }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const {
        return owner->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return owner->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return owner->GetComponentInParent<T>();
    }

    // Runs the routine until its first wait; it then advances once per frame until it ends, this
    // component is disabled or destroyed, or it is stopped. Returns 0 when it ended at once.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    static void Destroy(Component* component);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class DataLoader;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();

    static constexpr size_t NOT_LIVE = static_cast<size_t>(-1);

    SceneObject* owner = nullptr;
    size_t liveIndex = NOT_LIVE;  // place in the engine's live list, for removal in O(1)
    bool enabled = true;
    bool awoken = false;
    bool enableDelivered = false;
    bool started = false;
    bool startQueued = false;
};

}  // namespace engine
