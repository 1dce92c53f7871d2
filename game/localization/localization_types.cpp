/*
 * Tells the engine's reflection which fields, methods and enumeration names of the localization
 * types can be reached by text name. RegisterLocalizationTypes is the single entry: past its
 * first-call guard it registers the data types, then the components, then the calculator label,
 * then the sample. The strings are separate from the C++ identifiers, so renaming a member leaves
 * its registered name as it was until the string is changed too.
 */
#include "game/localization/localization_types.h"

#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/text/font_asset.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/auto_load_font.h"
#include "game/localization/auto_load_font_ugui.h"
#include "game/localization/auto_load_localization.h"
#include "game/localization/auto_load_localization_ugui.h"
#include "game/localization/calculator_question_localization.h"
#include "game/localization/language_data.h"
#include "game/localization/localization.h"
#include "game/localization/localization_sample.h"

namespace GeneralGame {

namespace {

// Covers the size names, the record of one language and the asset that holds those records; the
// record is registered ahead of the asset whose list uses it.
void RegisterData() {
    engine::EnumNames::Register<FONT_SIZE>({{"SUPER_LARGE", FONT_SIZE::SUPER_LARGE},
                                            {"VERY_LARGE", FONT_SIZE::VERY_LARGE},
                                            {"LARGE", FONT_SIZE::LARGE},
                                            {"MEDIUM_LARGE", FONT_SIZE::MEDIUM_LARGE},
                                            {"MEDIUM", FONT_SIZE::MEDIUM},
                                            {"MEDIUM_SMALL", FONT_SIZE::MEDIUM_SMALL},
                                            {"SMALL", FONT_SIZE::SMALL},
                                            {"VERY_SMALL", FONT_SIZE::VERY_SMALL}});
    // A new LanguageInfo member stays unknown to reflection until it gets a line here.
    engine::Reflect<LanguageInfo>("LanguageInfo")
        .Field("Name", &LanguageInfo::Name)
        .Field("bundlePath", &LanguageInfo::bundlePath)
        .Field("fontPath", &LanguageInfo::fontPath)
        .Field("outlineMaterialPath", &LanguageInfo::outlineMaterialPath)
        .Field("RegularFont", &LanguageInfo::RegularFont)
        .Field("RegularMaterial", &LanguageInfo::RegularMaterial)
        .Field("OutlineMaterial", &LanguageInfo::OutlineMaterial)
        .Field("SuperLargeFontSize", &LanguageInfo::SuperLargeFontSize)
        .Field("VeryLargeFontSize", &LanguageInfo::VeryLargeFontSize)
        .Field("LargeFontSize", &LanguageInfo::LargeFontSize)
        .Field("LargeMediumFontSize", &LanguageInfo::LargeMediumFontSize)
        .Field("MediumFontSize", &LanguageInfo::MediumFontSize)
        .Field("MediumSmallFontSize", &LanguageInfo::MediumSmallFontSize)
        .Field("SmallFontSize", &LanguageInfo::SmallFontSize)
        .Field("VerySmallFontSize", &LanguageInfo::VerySmallFontSize)
        .Field("languageSprite", &LanguageInfo::languageSprite);
    // The one type here registered with a validation hook as well as its fields.
    engine::Reflect<LanguageData>("LanguageData")
        .Field("infos", &LanguageData::infos)
        .Validate(&LanguageData::Validate);
}

void RegisterComponents() {
    // Exposes just the data reference and Initialize by name; the current language, its font
    // bundle and the loading state are runtime values that the class sets itself, so they are left
    // out.
    engine::Reflect<Localization>("Localization")
        .Field("languageData", &Localization::languageData)
        .Method("Initialize", &Localization::Initialize);
    engine::Reflect<AutoLoadLocalization>("AutoLoadLocalization")
        .Field("String_ID", &AutoLoadLocalization::String_ID)
        .Field("UpdateText", &AutoLoadLocalization::UpdateText);
    // Takes the same two fields as AutoLoadLocalization plus the upper-case switch.
    engine::Reflect<AutoLoadLocalizationUGUI>("AutoLoadLocalizationUGUI")
        .Field("String_ID", &AutoLoadLocalizationUGUI::String_ID)
        .Field("UpdateText", &AutoLoadLocalizationUGUI::UpdateText)
        .Field("isUpperCase", &AutoLoadLocalizationUGUI::isUpperCase);
    engine::Reflect<AutoLoadFont>("AutoLoadFont")
        .Field("UpdateText", &AutoLoadFont::UpdateText)
        .Field("IsOutlineText", &AutoLoadFont::IsOutlineText);
    // Adds a font size and the flag for applying it to what AutoLoadFont has.
    engine::Reflect<AutoLoadFontUGUI>("AutoLoadFontUGUI")
        .Field("UpdateText", &AutoLoadFontUGUI::UpdateText)
        .Field("IsOutlineText", &AutoLoadFontUGUI::IsOutlineText)
        .Field("fontSize", &AutoLoadFontUGUI::fontSize)
        .Field("ShouldUpdateFontSize", &AutoLoadFontUGUI::ShouldUpdateFontSize);
}

// The row record goes first because the component's `rows` is a list of it. The component's
// stored-language members are left out, as Start fills them.
void RegisterSample() {
    engine::Reflect<LocalizationSampleRow>("LocalizationSampleRow")
        .Field("language", &LocalizationSampleRow::language)
        .Field("labels", &LocalizationSampleRow::labels)
        .Field("picture", &LocalizationSampleRow::picture);
    engine::Reflect<LocalizationSample>("LocalizationSample")
        .Field("liveLabels", &LocalizationSample::liveLabels)
        .Field("rows", &LocalizationSample::rows)
        .Field("holdSeconds", &LocalizationSample::holdSeconds);
}

}  // namespace

void RegisterLocalizationTypes() {
    // The guard is keyed to this function, so a repeated call returns here and registers nothing
    // twice.
    if (!engine::FirstCallOf<&RegisterLocalizationTypes>()) return;
    RegisterData();
    // Registers AutoLoadLocalization, which the calculator label below names as its base, so the
    // base is already known by then.
    RegisterComponents();
    // Here, where its private scene-set numbers are reachable.
    engine::Reflect<CalculatorQuestionLocalization>("CalculatorQuestionLocalization")
        .Base<AutoLoadLocalization>()
        .Field("result", &CalculatorQuestionLocalization::result)
        .Field("steps", &CalculatorQuestionLocalization::steps);
    RegisterSample();
}

}  // namespace GeneralGame
