// An on/off control: a tap flips it, shows or hides its check graphic and reports the new value.
#pragma once

#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn = true;
    // Shown while on (its object is activated and deactivated).
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void ShowState();
};

}  // namespace engine
