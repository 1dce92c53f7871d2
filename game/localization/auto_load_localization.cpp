/*
 * Looks up the text by its id and hands it to LabelRefresh, without capitals.
 */
#include "game/localization/auto_load_localization.h"

#include "engine/ui/label.h"
#include "game/localization/label_refresh.h"
#include "game/localization/localization.h"

void AutoLoadLocalization::OnEnable() {
    LabelRefresh::WriteText(*this, UpdateText, Localization::GetTextWithID(String_ID), false);
}
