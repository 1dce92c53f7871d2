/*
 * Applies the language's font when enabled, then its size, and warns when no label is set instead
 * of looking for one.
 */
#include "game/localization/auto_load_font_ugui.h"

#include "engine/ui/label.h"
#include "game/localization/font_refresh.h"
#include "game/localization/localization.h"
#include "game/platform/logger.h"

void AutoLoadFontUGUI::OnEnable() {
    const LanguageInfo* info = FontRefresh::CurrentInfo();
    if (!info) return;
    if (!UpdateText) {
        Quillo::Logger::Warning("AutoLoadFontUGUI on " + Name() + " has no UpdateText label",
                                Localization::TAG);
        return;
    }
    FontRefresh::Apply(*UpdateText, IsOutlineText);
    // The size comes from the entry fetched at the top.
    if (ShouldUpdateFontSize) UpdateText->fontSize = static_cast<float>(info->GetSize(fontSize));
}
