#include "engine/ui/event_trigger.h"

#include "engine/ui/event_system.h"

namespace engine {

void EventTrigger::OnEnable() {
    EventSystem::Get();
}

void EventTrigger::Execute(EventTriggerType type, BaseEventData& eventData) {
    // By index: a callback may change the list.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        UiEvent<BaseEventData&> callback = triggers[i].callback;
        callback.Invoke(eventData);
    }
}

}  // namespace engine
