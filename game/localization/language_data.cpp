/*
 * Finds languages by their exact code and checks the table's entries. GetLanguageInfo builds on
 * FindLanguageInfo and turns a missing entry into an exception, so a caller can choose between
 * testing for null and catching. Both results point into infos and stay good only while that
 * vector is not reallocated.
 */
#include "game/localization/language_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/load_context.h"

LanguageInfo& LanguageData::GetLanguageInfo(const std::string& language) {
    LanguageInfo* info = FindLanguageInfo(language);
    if (!info) throw std::invalid_argument(NotSupportedMessage(language));
    return *info;
}

LanguageInfo* LanguageData::FindLanguageInfo(std::string_view language) {
    auto it = std::find_if(infos.begin(), infos.end(),
                           [&](const LanguageInfo& info) { return info.Name == language; });
    return it == infos.end() ? nullptr : &*it;
}

bool LanguageData::IsBundleLanguage(std::string_view language) {
    return std::find(BUNDLE_LANGUAGES.begin(), BUNDLE_LANGUAGES.end(), language) != BUNDLE_LANGUAGES.end();
}

std::string LanguageData::NotSupportedMessage(std::string_view language) {
    return "Language " + std::string(language) + " has not supported yet";
}

void LanguageData::Validate(engine::LoadContext& context) {
    for (size_t i = 0; i < infos.size(); ++i) {
        const LanguageInfo& info = infos[i];
        // Names the entry under check, such as infos[2], before a Fail can be raised for it.
        context.field = "infos[" + std::to_string(i) + "]";
        if (info.Name.empty()) context.Fail("every language needs a Name (its code, such as \"EN\")");
        // Only these languages load a bundle at run time, so the others may leave both paths
        // empty.
        if (IsBundleLanguage(info.Name) && (info.bundlePath.empty() || info.fontPath.empty())) {
            context.Fail(info.Name + " takes its font from a bundle: give bundlePath and fontPath");
        }
        const int sizes[] = {info.SuperLargeFontSize,  info.VeryLargeFontSize, info.LargeFontSize,
                             info.LargeMediumFontSize, info.MediumFontSize,    info.MediumSmallFontSize,
                             info.SmallFontSize,       info.VerySmallFontSize};
        // One zero or negative size among the eight is enough to fail the entry.
        if (std::any_of(std::begin(sizes), std::end(sizes), [](int s) { return s <= 0; })) {
            context.Fail(info.Name + ": font sizes must be positive");
        }
    }
}
