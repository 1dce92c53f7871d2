// Gives a world-space label the current language's font and its plain or outlined material.
#pragma once

#include "game/localization/self_localizing_component.h"

namespace engine {
class Label;
}

class AutoLoadFont : public SelfLocalizingComponent {
public:
    engine::Ref<engine::Label> UpdateText;  // taken from the same object when missing
    bool IsOutlineText = false;

    // The font refresh: nothing without a localization or a current language; a language without
    // the material asked for leaves the label's material as it is.
    void OnEnable() override;
};
