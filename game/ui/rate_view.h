// The rating prompt: its button opens the game's store page and the prompt stays open.
#pragma once

#include "game/ui/ui_view.h"

class RateView : public UIView {
public:
    static constexpr const char* TRACKING_EVENT = "press_rating";

    void OnRatingButtonPressed();
};

namespace GeneralGame {
void RegisterRateViewTypes();
}  // namespace GeneralGame
