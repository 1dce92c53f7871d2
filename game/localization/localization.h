// The game's languages: picks one at boot, loads its text table and, for the bundle languages, its
// font; every text is looked up by id through GetTextWithID.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/routine.h"
#include "game/localization/language_data.h"
#include "game/localization/language_table.h"
#include "game/platform/singletons.h"

namespace engine {
class AssetBundle;
}

// A scene singleton. A switch (LoadLanguage) names the new language at once and loads over the next
// frames: the font bundle first (bundle languages), then the table, then the end of the frame, then
// the callback. Labels refresh only when the caller dispatches the language-changed event.
class Localization : public SingletonComponent<Localization> {
public:
    static constexpr std::string_view TAG = "[Localization]";
    static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE";
    // A bundle's plain font material is the asset named after its font with this suffix.
    static constexpr std::string_view FONT_MATERIAL_SUFFIX = " material";

    std::shared_ptr<LanguageData> languageData;
    // The loaded text table, shared by the whole program; empty until a table has loaded.
    static inline LanguageTable::Contents contents;

    // At boot: the stored "LANGUAGE", else the device's language, loaded with force.
    void Initialize();
    // Switches to `language` (an unknown code logs an error and loads "EN") and calls `callbackDone`
    // once the switch is complete. A switch started while another is loading replaces it: the older
    // one applies nothing more and never calls its callback.
    void LoadLanguage(const std::string& language, bool forceLoad, std::function<void()> callbackDone);
    // The text of `id` in the current table, shaped for display while the language is "AR"; the id
    // itself when the table has no such entry.
    static std::string GetTextWithID(const std::string& id);

    const std::string& CurrentLanguage() const { return curLanguage; }
    // None before the first switch, or when even "EN" is missing from the language data.
    LanguageInfo* CurrentLanguageInfo() const { return curLanguageInfo; }
    // While the newest switch has not finished its loading sequence.
    bool IsLoading() const;

    // The language code for a device language ("EN" for any the game does not speak).
    static std::string LanguageCodeOf(engine::Language deviceLanguage);

    void OnDestroy() override;

private:
    engine::Routine LoadingSequence(std::string language, LanguageInfo* info,
                                    std::function<void()> callbackDone, uint64_t id);
    LanguageInfo* ResolveLanguageInfo(std::string& language);
    void ReleaseBundleFont();
    void TakeBundleFont(LanguageInfo& info, std::shared_ptr<engine::AssetBundle> bundle);
    void FillContents(const std::string& language, const std::string& text);

    std::string curLanguage;
    LanguageInfo* curLanguageInfo = nullptr;  // an entry of infoOwner
    std::shared_ptr<LanguageData> infoOwner;
    std::shared_ptr<engine::AssetBundle> fontBundle;
    uint64_t sequence = 0;  // the newest switch; older loading sequences stop applying
    engine::RoutineId loading = 0;
};
