// The tracking-consent prompt: asks the platform for tracking authorization, then closes.
#pragma once

#include <functional>

#include "game/ui/ui_view.h"

class ATTView : public UIView {
public:
    std::function<void()> callback;  // called after the request; may be absent

    void OnTrackingEnable();
};

namespace GeneralGame {
void RegisterATTViewTypes();
}  // namespace GeneralGame
