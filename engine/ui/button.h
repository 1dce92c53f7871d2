// A control that runs its click event when tapped: calls bound by name in data, then code callbacks.
#pragma once

#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    // What a click does: runs onClick unless the button is inactive or not interactable. A Press
    // from inside its own onClick is ignored, so a button bound to itself cannot recurse for ever.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool pressing = false;
};

}  // namespace engine
