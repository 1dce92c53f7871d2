// Forwards pointer events of its object (and of children without handlers of their own) to
// methods bound by name in data, e.g. a level's OnPointerDown.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag
};

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    // Bound methods registered with EventMethods receive the event; plain methods are called
    // with their fixed argument.
    UiEvent<BaseEventData&> callback;
};

// Takes every kind of pointer event, as the handler of its object, even those it has no entry
// for: a parent scroll view does not get drags that start on it.
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    std::vector<EventTriggerEntry> triggers;

    // Entries of that type run in list order.
    void Execute(EventTriggerType type, BaseEventData& eventData);

    // Makes sure the event system runs, for a trigger on a scene object outside any canvas.
    void OnEnable() override;

    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Execute(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
};

}  // namespace engine
