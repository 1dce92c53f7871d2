// Fills a world-space label with the current language's text of `String_ID`.
#pragma once

#include <string>

#include "game/localization/self_localizing_component.h"

namespace engine {
class Label;
}

class AutoLoadLocalization : public SelfLocalizingComponent {
public:
    std::string String_ID;
    engine::Ref<engine::Label> UpdateText;  // taken from the same object when missing

    // The text refresh; CalculatorQuestionLocalization overrides it.
    void OnEnable() override;
};
