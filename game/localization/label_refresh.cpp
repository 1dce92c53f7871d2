/*
 * Writes a text to a label, first looking for a missing label on the owner's object.
 */
#include "game/localization/label_refresh.h"

#include "engine/core/component.h"
#include "engine/ui/label.h"
#include "game/localization/language_table.h"
#include "game/localization/text_case.h"
#include "game/platform/logger.h"

void LabelRefresh::WriteText(engine::Component& owner, engine::Ref<engine::Label>& label, std::string text,
                             bool upperCase) {
    if (!label) {
        Quillo::Logger::Warning("Missing update text for object: " + owner.Name(), Quillo::Logger::TAG);
        // The reference is the caller's own field, so a label found here is kept for later
        // refreshes.
        label = owner.GetComponent<engine::Label>();
    }
    if (LanguageTable::IsWhiteSpace(text)) return;
    if (!label) return;
    if (upperCase) text = TextCase::ToUpper(text);
    label->SetText(text);
}
