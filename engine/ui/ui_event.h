// An event of a canvas element (a button's click, a toggle's change): the calls bound in data,
// then the callbacks added in code, in the order they were added.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/snapshot.h"
#include "engine/ui/persistent_call.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::vector<PersistentCall> calls;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners.emplace_back(nextId, std::move(listener));
        return nextId++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    // A bound call without a fixed argument gets the event's value (bool, int, float or string),
    // or the event data for methods registered with EventMethods.
    void Invoke(Args... args) const {
        MethodArg dynamicArg;
        BaseEventData* eventData = nullptr;
        if constexpr (sizeof...(Args) == 1) Capture(dynamicArg, eventData, args...);
        // A copy, so a callback may change the list; kept between events, reusing its strings.
        Snapshot<PersistentCall, SnapshotItems::Kept> bound(calls);
        for (const PersistentCall& call : bound) call.Invoke(dynamicArg, eventData);
        // A copy, so a callback may add or remove callbacks while the event runs.
        auto current = listeners;
        for (auto& entry : current) entry.second(args...);
    }

private:
    template <class A>
    static void Capture(MethodArg& dynamicArg, BaseEventData*& eventData, A& arg) {
        using V = std::remove_cvref_t<A>;
        if constexpr (std::is_base_of_v<BaseEventData, V>) {
            eventData = &arg;
        } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string>) {
            dynamicArg = arg;
        } else if constexpr (std::is_integral_v<V>) {
            dynamicArg = static_cast<int>(arg);
        } else if constexpr (std::is_floating_point_v<V>) {
            dynamicArg = static_cast<float>(arg);
        }
    }

    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
};

// Found by argument-dependent lookup from the field codec, so an event field reads as a list of calls.
template <class... Args>
void ReadValue(const Json& value, UiEvent<Args...>& event, LoadContext& context) {
    ReadPersistentCalls(value, event.calls, context);
}
template <class... Args>
Json WriteValue(const UiEvent<Args...>& event) {
    return WritePersistentCalls(event.calls);
}

}  // namespace engine
