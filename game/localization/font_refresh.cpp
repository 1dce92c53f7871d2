/*
 * Reads the current language's entry from the Localization instance and copies its font, plus the
 * chosen material when there is one, onto a label. Nothing is cached between calls.
 */
#include "game/localization/font_refresh.h"

#include "engine/ui/label.h"
#include "game/localization/localization.h"

const LanguageInfo* FontRefresh::CurrentInfo() {
    Localization* localization = Localization::Instance();
    return localization ? localization->CurrentLanguageInfo() : nullptr;
}

void FontRefresh::Apply(engine::Label& label, bool outline) {
    const LanguageInfo* info = CurrentInfo();
    if (!info) return;
    label.font = info->RegularFont;
    const auto& material = outline ? info->OutlineMaterial : info->RegularMaterial;
    if (material) label.fontMaterial = material;
}
