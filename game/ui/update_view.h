// The update prompt: its button opens the game's store page.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ui/ui_view.h"

// Native adverts on its cross-promotion button only while nothing is on the overlay layer.
class UpdateView : public UIView {
public:
    static constexpr const char* TRACKING_EVENT = "press_update_game";

    engine::Ref<engine::Component> crossPromoButton;

    void OnLoaded() override;
    void OnUpdateButtonPressed();
};

namespace GeneralGame {
void RegisterUpdateViewTypes();
}  // namespace GeneralGame
