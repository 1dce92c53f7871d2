// Gives a canvas label the current language's font, its plain or outlined material and the
// language's size for the label's size class.
#pragma once

#include "game/localization/language_info.h"
#include "game/localization/self_localizing_component.h"

namespace engine {
class Label;
}

class AutoLoadFontUGUI : public SelfLocalizingComponent {
public:
    engine::Ref<engine::Label> UpdateText;  // expected to be set; a missing one is reported
    bool IsOutlineText = false;
    FONT_SIZE fontSize = FONT_SIZE::SUPER_LARGE;
    bool ShouldUpdateFontSize = true;

    // The font refresh, then the size of `fontSize` when ShouldUpdateFontSize.
    void OnEnable() override;
};
