/*
 * Applies the current language's font when enabled, falling back to the label on its own object.
 */
#include "game/localization/auto_load_font.h"

#include "engine/ui/label.h"
#include "game/localization/font_refresh.h"

void AutoLoadFont::OnEnable() {
    if (!FontRefresh::CurrentInfo()) return;
    if (!UpdateText) UpdateText = GetComponent<engine::Label>();
    if (!UpdateText) return;
    FontRefresh::Apply(*UpdateText, IsOutlineText);
}
