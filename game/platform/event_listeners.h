// Plumbing shared by the event assets and their listener components.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/snapshot.h"
#include "engine/ui/ui_event.h"

namespace Quillo {

// The listeners registered on one event asset; each at most once, gone ones skipped.
template <class Listener>
class ListenerList {
public:
    void Add(Listener* listener) {
        if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
            listeners.emplace_back(listener);
        }
    }
    void Remove(Listener* listener) {
        std::erase_if(listeners, [listener](const engine::Ref<Listener>& r) { return !r || r == listener; });
    }
    // Over a copy, so a listener may register or unregister others while it runs.
    template <class F>
    void ForEach(F&& visit) const {
        // A copy, so a listener may register or leave; kept between raises, so raising allocates nothing.
        engine::Snapshot<engine::Ref<Listener>> snapshot(listeners);
        for (const auto& ref : snapshot) {
            if (Listener* listener = ref.Get()) visit(*listener);
        }
    }
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(listeners.begin(), listeners.end(), [](const auto& r) { return bool(r); }));
    }

private:
    std::vector<engine::Ref<Listener>> listeners;
};

// A component that holds an event asset (`Event`) and a `Response` (calls wired in scene data,
// as a button's click is, and callbacks added in code): it registers on the asset while enabled
// and runs the response on each raise.
template <class EventType, class Self, class... Args>
class EventListenerBase : public engine::Component {
public:
    std::shared_ptr<EventType> Event;
    engine::UiEvent<Args...> Response;

    void OnEnable() override {
        if (Event) Event->RegisterListener(static_cast<Self*>(this));
    }
    void OnDisable() override {
        if (Event) Event->UnregisterListener(static_cast<Self*>(this));
    }
};

}  // namespace Quillo
