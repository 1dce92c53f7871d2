/*
 * Passes each raise of the two event assets on to their registered listeners and keeps those lists
 * through ListenerList. The bodies sit here because calling a listener needs its full type, which
 * the BasicEvent header only forward-declares. Registering twice has no further effect, and a
 * listener destroyed before its turn is skipped.
 */
#include "game/platform/basic_event.h"
#include "game/platform/basic_event_listener.h"
#include "game/platform/int_event.h"
#include "game/platform/int_event_listener.h"

namespace Quillo {

void BasicEvent::Raise() {
    listeners.ForEach([](BasicEventListener& listener) { listener.OnEventRaised(); });
}

void IntEvent::Raise(int value) {
    listeners.ForEach([value](IntEventListener& listener) { listener.OnEventRaised(value); });
}

void BasicEvent::RegisterListener(BasicEventListener* listener) {
    listeners.Add(listener);
}
void BasicEvent::UnregisterListener(BasicEventListener* listener) {
    listeners.Remove(listener);
}
size_t BasicEvent::ListenerCount() const {
    return listeners.Count();
}

void IntEvent::RegisterListener(IntEventListener* listener) {
    listeners.Add(listener);
}
void IntEvent::UnregisterListener(IntEventListener* listener) {
    listeners.Remove(listener);
}
size_t IntEvent::ListenerCount() const {
    return listeners.Count();
}

}  // namespace Quillo
