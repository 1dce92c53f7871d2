// Drives the localization sample (assets/samples/localization): switches through every language
// as the languages screen does, and after each switch copies the refreshed live labels into that
// language's row, so all eleven languages stay on screen at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

// The labels that keep one language's texts, in the order of the live labels, and the image that
// shows the language's picture.
struct LocalizationSampleRow {
    std::string language;
    std::vector<engine::Ref<engine::Label>> labels;
    engine::Ref<engine::Image> picture;
};

class LocalizationSample : public engine::Component {
public:
    // Labels with AutoLoadLocalizationUGUI and AutoLoadFontUGUI: what a switch refreshes.
    std::vector<engine::Ref<engine::Label>> liveLabels;
    std::vector<LocalizationSampleRow> rows;
    // Real seconds each language stays on the live labels once every row is filled.
    float holdSeconds = 1.5f;

    void Start() override;
    // The sample gives the player's stored language back when it ends.
    void OnDestroy() override;

private:
    engine::Routine Play();
    engine::Routine Switch(const std::string& language);
    void CopyInto(const LocalizationSampleRow& row);

    bool hadStoredLanguage = false;
    std::string storedLanguage;
};
