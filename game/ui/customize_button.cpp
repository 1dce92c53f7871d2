/*
 * Turns the button's state into an array index, 0 for ACTIVE and 1 for INACTIVE, to dress its
 * images, and passes presses to the owner.
 */
#include "game/ui/customize_button.h"

void CustomizeButton::SetEnable(bool value) {
    enable = value;
    const size_t i = static_cast<size_t>(value ? BUTTON_STATUS::ACTIVE : BUTTON_STATUS::INACTIVE);
    engine::Image* background = CustomButton.Get();
    if (statusColor.size() > 1) {
        if (background) background->SetSprite(statusColor[i]);
    } else if (background && sttColor.size() > 1) {
        background->color = sttColor[i];
    }
    engine::Image* icon = ButtonIcon.Get();
    if (icon && statusIcon.size() > 1) {
        icon->SetSprite(statusIcon[i]);
        // The resize waits for LateUpdate, so several changes in one frame cost one resize.
        isDirty = true;
    }
}

void CustomizeButton::OnButtonPressed() {
    if (pressedAction) pressedAction(this);
}

void CustomizeButton::LateUpdate() {
    if (!isDirty) return;
    if (engine::Image* icon = ButtonIcon.Get()) icon->SetNativeSize();
    isDirty = false;
}
