// A game-wide event with an int, kept as a data asset ({"type": "IntEvent"}).
#pragma once

#include "engine/core/asset.h"
#include "game/platform/event_listeners.h"

namespace Quillo {

class IntEventListener;

class IntEvent : public engine::Asset {
public:
    // Runs every registered listener's response with the value, in registration order.
    void Raise(int value);
    void RegisterListener(IntEventListener* listener);
    void UnregisterListener(IntEventListener* listener);
    size_t ListenerCount() const;

private:
    ListenerList<IntEventListener> listeners;
};

}  // namespace Quillo
