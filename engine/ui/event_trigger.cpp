#include "engine/ui/event_trigger.h"

#include <span>

#include "engine/core/snapshot.h"
#include "engine/ui/event_system.h"

namespace engine {

void EventTrigger::OnEnable() {
    EventSystem::Get();
}

void EventTrigger::Execute(EventTriggerType type, BaseEventData& eventData) {
    // By index: a callback may change the list.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        // A copy, kept for the next event, so the call outlives a change of the list.
        Snapshot<UiEvent<BaseEventData&>, SnapshotItems::Kept> callback(std::span(&triggers[i].callback, 1));
        callback.Items().front().Invoke(eventData);
    }
}

}  // namespace engine
