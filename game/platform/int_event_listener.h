// The listener component of an IntEvent: runs its scene-wired response on each raise.
#pragma once

#include "game/platform/event_listeners.h"
#include "game/platform/int_event.h"

namespace Quillo {

// Calls without a fixed argument receive the raised value.
class IntEventListener : public EventListenerBase<IntEvent, IntEventListener, int> {
public:
    void OnEventRaised(int value) { Response.Invoke(value); }
};

}  // namespace Quillo
