// Sending one contact callback to the listeners on a scene object.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/physics/contact_listener.h"

namespace engine::physics_internal {

// Every enabled ContactListener component of an active object, in component order. A callback may
// deactivate or destroy the object or its components; those are skipped from then on.
// The components are copied first (a callback may add or remove some) into a buffer of a pool
// that keeps its storage, one buffer per nesting level, so sending allocates nothing once warm.
class ListenerSnapshot {
public:
    explicit ListenerSnapshot(const SceneObject& object) : depth(Depth()++) {
        if (Buffers().size() <= depth) Buffers().emplace_back();
        Buffers()[depth].assign(object.Components().begin(), object.Components().end());
    }
    ~ListenerSnapshot() {
        Buffers()[depth].clear();
        --Depth();
    }
    ListenerSnapshot(const ListenerSnapshot&) = delete;
    ListenerSnapshot& operator=(const ListenerSnapshot&) = delete;
    const std::vector<std::shared_ptr<Component>>& Components() const { return Buffers()[depth]; }

private:
    static std::deque<std::vector<std::shared_ptr<Component>>>& Buffers() {
        static std::deque<std::vector<std::shared_ptr<Component>>> buffers;
        return buffers;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    size_t depth;
};

template <class F>
void SendToListeners(SceneObject* object, F&& call) {
    if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return;
    ListenerSnapshot snapshot(*object);
    for (const auto& c : snapshot.Components()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<ContactListener*>(c.get());
        if (listener) GuardCallback(c.get(), "contact callback", [&] { call(*listener); });
    }
}

}  // namespace engine::physics_internal
