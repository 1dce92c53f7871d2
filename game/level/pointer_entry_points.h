// The pointer entry points levels and level items share.
#pragma once

#include "engine/ui/event_methods.h"
#include "engine/ui/pointer_event_data.h"

namespace Base {

// An EventTrigger in scene data calls OnPointerDown, OnPointerUp and OnDrag by name; each passes
// pointer event data on to its Process hook, and only while processTouch is set.
class PointerEntryPoints {
public:
    virtual ~PointerEntryPoints() = default;

    bool processTouch = false;  // pointer input is passed on only while set

    void OnPointerDown(engine::BaseEventData& eventData) {
        if (auto* pointer = Pointer(eventData)) ProcessPointerDown(*pointer);
    }
    void OnPointerUp(engine::BaseEventData& eventData) {
        if (auto* pointer = Pointer(eventData)) ProcessPointerUp(*pointer);
    }
    void OnDrag(engine::BaseEventData& eventData) {
        if (auto* pointer = Pointer(eventData)) ProcessDrag(*pointer);
    }

    // Makes the three entry points callable by name on every component that has them.
    static void RegisterEventMethods() {
        engine::EventMethods::Register("OnPointerDown", &PointerEntryPoints::OnPointerDown);
        engine::EventMethods::Register("OnPointerUp", &PointerEntryPoints::OnPointerUp);
        engine::EventMethods::Register("OnDrag", &PointerEntryPoints::OnDrag);
    }

protected:
    virtual void ProcessPointerDown(engine::PointerEventData& /*eventData*/) {}
    virtual void ProcessPointerUp(engine::PointerEventData& /*eventData*/) {}
    virtual void ProcessDrag(engine::PointerEventData& /*eventData*/) {}

private:
    engine::PointerEventData* Pointer(engine::BaseEventData& eventData) const {
        if (!processTouch) return nullptr;
        return dynamic_cast<engine::PointerEventData*>(&eventData);
    }
};

}  // namespace Base
