/*
 * Looks up the text by its id and lets LabelRefresh capitalise it when isUpperCase is set.
 */
#include "game/localization/auto_load_localization_ugui.h"

#include "engine/ui/label.h"
#include "game/localization/label_refresh.h"
#include "game/localization/localization.h"

void AutoLoadLocalizationUGUI::OnEnable() {
    LabelRefresh::WriteText(*this, UpdateText, Localization::GetTextWithID(String_ID), isUpperCase);
}
