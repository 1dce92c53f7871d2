// The game's event hub: two parameterless game-wide events.
#pragma once

#include "game/platform/delegate.h"
#include "game/platform/singletons.h"

// Subscribe with `EventListener::Instance()->LanguageChangedEvents += Delegate<>::Bind(this, &X::F)`
// and remove the same way with -=; test Instance() for absence first.
class EventListener : public SingletonComponent<EventListener> {
public:
    Quillo::MulticastDelegate<> ResetButtonEvents;
    Quillo::MulticastDelegate<> LanguageChangedEvents;

    void DispatchResetButton() { ResetButtonEvents.Invoke(); }
    void DispatchLanguageChanged() { LanguageChangedEvents.Invoke(); }
};
