/*
 * Puts a notification's text and colour into its label, if there is one.
 */
#include "game/ui/text_notification_item.h"

void TextNotificationItem::OnShowNotification(const std::string& txt, engine::Color color) {
    engine::Label* label = txtNotification.Get();
    if (!label) return;
    label->SetText(txt);
    label->color = color;
}
