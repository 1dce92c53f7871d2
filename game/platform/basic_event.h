// A parameterless game-wide event kept as a data asset ({"type": "BasicEvent"}).
#pragma once

#include "engine/core/asset.h"
#include "game/platform/event_listeners.h"

namespace Quillo {

class BasicEventListener;

class BasicEvent : public engine::Asset {
public:
    // Runs every registered listener's response, in registration order.
    void Raise();
    void RegisterListener(BasicEventListener* listener);
    void UnregisterListener(BasicEventListener* listener);
    size_t ListenerCount() const;

private:
    ListenerList<BasicEventListener> listeners;
};

}  // namespace Quillo
