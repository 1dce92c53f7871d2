// Fills a canvas label with the current language's text of `String_ID`, in capitals on request.
#pragma once

#include <string>

#include "game/localization/self_localizing_component.h"

namespace engine {
class Label;
}

class AutoLoadLocalizationUGUI : public SelfLocalizingComponent {
public:
    std::string String_ID;
    engine::Ref<engine::Label> UpdateText;  // taken from the same object when missing
    bool isUpperCase = false;

    // The text refresh.
    void OnEnable() override;
};
