// One language of the game: its code, where its font comes from, its materials and its eight sizes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class FontAsset;
class Material;
class Sprite;
}  // namespace engine

// The size classes a canvas label picks its size by (AutoLoadFontUGUI).
enum class FONT_SIZE : int32_t {
    SUPER_LARGE = 0,
    VERY_LARGE = 1,
    LARGE = 2,
    MEDIUM_LARGE = 3,
    MEDIUM = 4,
    MEDIUM_SMALL = 5,
    SMALL = 6,
    VERY_SMALL = 7,
};

// A record of LanguageData. For the five bundle languages the font and materials are filled in
// from the language's font bundle while it is the current language, and cleared when it stops being.
struct LanguageInfo {
    std::string Name;
    // Folder of the font bundle under the streaming assets (bundle languages only).
    std::string bundlePath;
    // Name of the font asset inside the bundle, looked up in lower case.
    std::string fontPath;
    // Name of the outline material inside the bundle; empty when the language has none.
    std::string outlineMaterialPath;
    std::shared_ptr<engine::FontAsset> RegularFont;
    std::shared_ptr<engine::Material> RegularMaterial;
    std::shared_ptr<engine::Material> OutlineMaterial;
    int SuperLargeFontSize = 105;
    int VeryLargeFontSize = 85;
    int LargeFontSize = 70;
    int LargeMediumFontSize = 60;
    int MediumFontSize = 50;
    int MediumSmallFontSize = 45;
    int SmallFontSize = 40;
    int VerySmallFontSize = 35;
    // The picture of the language on the languages screen.
    std::shared_ptr<engine::Sprite> languageSprite;

    // The size of that class; MediumFontSize for a value outside the enumeration.
    int GetSize(FONT_SIZE size) const;
};
