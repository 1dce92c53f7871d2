// Sending one contact callback to the listeners on a scene object.
#pragma once

#include <memory>

#include "engine/core/callback_guard.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/snapshot.h"
#include "engine/physics/contact_listener.h"

namespace engine::physics_internal {

// Every enabled ContactListener component of an active object, in component order. A callback may
// deactivate or destroy the object or its components; those are skipped from then on, and those it
// adds wait for the next callback.
template <class F>
void SendToListeners(SceneObject* object, F&& call) {
    if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return;
    Snapshot<std::shared_ptr<Component>> components(object->Components());
    for (const auto& c : components) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<ContactListener*>(c.get());
        if (listener) GuardCallback(c.get(), "contact callback", [&] { call(*listener); });
    }
}

}  // namespace engine::physics_internal
