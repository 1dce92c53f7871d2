// A world-space label whose table text is a format with two numbers: {0} is `result`, {1} `steps`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/localization/auto_load_localization.h"
#include "game/localization/localization_types.h"

class CalculatorQuestionLocalization : public AutoLoadLocalization {
public:
    // The formatted text refresh: "{0} + {1}" shows "1 + 2" with the defaults.
    void OnEnable() override;

    // "{0}" and "{1}" replaced by the two numbers in their shortest form ("1", "2.5"), "{{" and "}}"
    // by one brace; none when the text is not such a format (a stray brace, another index).
    static std::optional<std::string> Format(std::string_view format, float first, float second);

private:
    friend void GeneralGame::RegisterLocalizationTypes();

    float result = 1.0f;
    float steps = 2.0f;
};
