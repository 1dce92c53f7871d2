// The listener component of a BasicEvent: runs its scene-wired response on each raise.
#pragma once

#include "game/platform/basic_event.h"
#include "game/platform/event_listeners.h"

namespace Quillo {

class BasicEventListener : public EventListenerBase<BasicEvent, BasicEventListener> {
public:
    void OnEventRaised() { Response.Invoke(); }
};

}  // namespace Quillo
