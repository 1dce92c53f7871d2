// The language table data asset: one LanguageInfo per language, in the order the languages screen
// shows them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "game/localization/language_info.h"

namespace engine {
class LoadContext;
}

class LanguageData : public engine::Asset {
public:
    // The languages whose font comes from a font bundle at run time.
    static constexpr std::array<std::string_view, 5> BUNDLE_LANGUAGES = {"JP", "ZH", "KR", "RU", "AR"};

    std::vector<LanguageInfo> infos;

    // The first entry named exactly `language`. Throws std::invalid_argument with the message
    // "Language {code} has not supported yet" when there is none.
    LanguageInfo& GetLanguageInfo(const std::string& language);
    // The first entry named `language`, or none.
    LanguageInfo* FindLanguageInfo(std::string_view language);

    static bool IsBundleLanguage(std::string_view language);
    static std::string NotSupportedMessage(std::string_view language);

    // The data check: every entry is named, bundle languages name their bundle and font, sizes are positive.
    void Validate(engine::LoadContext& context);
};
