// Finding and calling the handler components of an event on an object and its parents.
#pragma once

#include <memory>

#include "engine/core/callback_guard.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/snapshot.h"

namespace engine {

class ExecuteEvents {
public:
    // Whether `object` carries an active, enabled component implementing H.
    template <class H>
    static bool CanHandle(const SceneObject& object) {
        for (const auto& c : object.Components()) {
            if (dynamic_cast<H*>(c.get()) && !c->IsDestroyed() && c->IsActiveAndEnabled()) return true;
        }
        return false;
    }

    // Calls `call(handler)` on each such component of `target`, in component order. A handler
    // that destroys or disables the others stops them being called. True when one was called.
    template <class H, class F>
    static bool Execute(SceneObject* target, F&& call) {
        if (!target) return false;
        Snapshot<std::shared_ptr<Component>> components(target->Components());
        bool called = false;
        for (const auto& c : components) {
            auto* handler = dynamic_cast<H*>(c.get());
            if (!handler || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            GuardCallback(c.get(), "pointer event", [&] { call(*handler); });
            called = true;
        }
        return called;
    }

    // The nearest object from `start` up its parents that can handle H; none when no object can.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* start) {
        for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
            if (CanHandle<H>(t->GetSceneObject())) return &t->GetSceneObject();
        }
        return nullptr;
    }

    // Executes on the nearest object that can handle H and returns it (none when no object can).
    template <class H, class F>
    static SceneObject* ExecuteHierarchy(SceneObject* start, F&& call) {
        SceneObject* handler = GetEventHandler<H>(start);
        Execute<H>(handler, call);
        return handler;
    }
};

}  // namespace engine
