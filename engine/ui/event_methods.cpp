/*
 * Holds one table of named event methods shared by all components, and looks up and calls the
 * entry that fits.
 */
#include "engine/ui/event_methods.h"

namespace engine {

std::vector<EventMethods::Entry>& EventMethods::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The first match in registration order wins, so a base-class entry registered earlier hides a
// derived one of the same name.
const EventMethods::Entry* EventMethods::Find(Component& component, std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.name == name && e.accepts(component)) return &e;
    }
    return nullptr;
}

bool EventMethods::Has(Component& component, std::string_view name) {
    return Find(component, name) != nullptr;
}

bool EventMethods::Invoke(Component& component, std::string_view name, BaseEventData& data) {
    const Entry* e = Find(component, name);
    if (!e) return false;
    e->call(component, data);
    return true;
}

}  // namespace engine
