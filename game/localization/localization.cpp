/*
 * Switches the game's language and answers text lookups. Initialize takes the stored or the device
 * language to LoadLanguage, which frees the old bundle font, settles the code and its entry,
 * stores the code and starts LoadingSequence. That routine loads the font bundle if the language
 * needs one, then the text table, and calls back at the end of the frame. Each start raises
 * sequence, and a routine whose number is no longer the latest stops after its current wait.
 * Lookups read contents, which keeps the old texts until new ones arrive.
 */
#include "game/localization/localization.h"

#include <stdexcept>
#include <utility>

#include "engine/core/asset_bundle.h"
#include "engine/core/text_utils.h"
#include "engine/render/material.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/font_asset.h"
#include "game/platform/logger.h"
#include "game/platform/offline_data.h"
#include "game/platform/utils.h"

using Quillo::Logger;
using Quillo::OfflineData;

void Localization::Initialize() {
    std::string language = OfflineData::ContainsKey(LANGUAGE_KEY)
                               ? OfflineData::GetString(LANGUAGE_KEY)
                               : LanguageCodeOf(engine::Application::SystemLanguage());
    curLanguage = language;
    // Forced, because curLanguage was just set to this code and an unforced call would return at
    // once.
    LoadLanguage(language, true, nullptr);
}

void Localization::LoadLanguage(const std::string& language, bool forceLoad,
                                std::function<void()> callbackDone) {
    if (language == curLanguage && !forceLoad) {
        if (callbackDone) callbackDone();
        return;
    }
    // Must run before curLanguage and curLanguageInfo change, as it uses both to find what to
    // release.
    ReleaseBundleFont();
    // A copy, because ResolveLanguageInfo may rewrite the code to EN.
    std::string code = language;
    LanguageInfo* info = ResolveLanguageInfo(code);
    curLanguage = code;
    curLanguageInfo = info;
    infoOwner = info ? languageData : nullptr;
    OfflineData::SetString(LANGUAGE_KEY, code);
    // Raising sequence gives this run its number and outdates the earlier ones.
    loading = StartRoutine(LoadingSequence(code, info, std::move(callbackDone), ++sequence));
}

std::string Localization::GetTextWithID(const std::string& id) {
    auto it = contents.find(id);
    // An unknown id comes back as its own text, so a missing entry shows up on the label as its
    // id.
    if (it == contents.end()) return id;
    Localization* self = Instance();
    // The table keeps the text as loaded; Arabic is shaped at each lookup.
    if (self && self->curLanguage == "AR") return engine::ArabicShaper::Shape(it->second);
    return it->second;
}

bool Localization::IsLoading() const {
    return IsRoutineRunning(loading);
}

std::string Localization::LanguageCodeOf(engine::Language deviceLanguage) {
    using engine::Language;
    switch (deviceLanguage) {
        case Language::Arabic:
            return "AR";
        case Language::Chinese:
        case Language::ChineseSimplified:
        case Language::ChineseTraditional:
            return "ZH";
        case Language::French:
            return "FR";
        case Language::German:
            return "DE";
        case Language::Japanese:
            return "JP";
        case Language::Korean:
            return "KR";
        case Language::Portuguese:
            return "PT";
        case Language::Russian:
            return "RU";
        case Language::Spanish:
            return "ES";
        case Language::Vietnamese:
            return "VI";
        default:
            return "EN";
    }
}

void Localization::OnDestroy() {
    // The bundle goes with the scene that loaded it, so a later scene can load its own.
    if (fontBundle) fontBundle->Unload();
    fontBundle.reset();
}

// Takes language and callbackDone by value, because the routine goes on after LoadLanguage has
// returned and references could dangle.
engine::Routine Localization::LoadingSequence(std::string language, LanguageInfo* info,
                                              std::function<void()> callbackDone, uint64_t id) {
    if (info && LanguageData::IsBundleLanguage(language)) {
        std::shared_ptr<engine::AssetBundle> bundle;
        co_await Quillo::Utils::GetStreamingAssetBundle(
            info->bundlePath,
            [&bundle](std::shared_ptr<engine::AssetBundle> loaded) { bundle = std::move(loaded); });
        if (id != sequence) {
            // A newer switch took over while the bundle loaded: keep at most one bundle loaded.
            if (bundle) bundle->Unload();
            co_return;
        }
        // Without a bundle the texts are still loaded; only the font stays unset.
        if (bundle) TakeBundleFont(*info, std::move(bundle));
    }
    std::string text;
    co_await Quillo::Utils::GetStreamingAssetText("Localizations/" + language + ".txt",
                                                  [&text](const std::string& loaded) { text = loaded; });
    // Checked again after each wait; otherwise a slow older load could overwrite the texts of a
    // newer switch.
    if (id != sequence) co_return;
    FillContents(language, text);
    co_await engine::WaitEndOfFrame{};
    if (id != sequence) co_return;
    if (callbackDone) callbackDone();
}

// Rewrites language to EN when it has no entry, so the caller stores and loads the language really
// in use. A null result still leaves a usable code, and the EN texts then load without an entry.
LanguageInfo* Localization::ResolveLanguageInfo(std::string& language) {
    if (!languageData) {
        Logger::Error(
            "Localization on '" + Name() + "' has no languageData; loading the EN texts without a font", TAG);
        language = "EN";
        return nullptr;
    }
    try {
        return &languageData->GetLanguageInfo(language);
    } catch (const std::invalid_argument& e) {
        Logger::Error(e.what(), TAG);
    }
    language = "EN";
    LanguageInfo* english = languageData->FindLanguageInfo(language);
    if (!english) Logger::Error(LanguageData::NotSupportedMessage(language), TAG);
    return english;
}

void Localization::ReleaseBundleFont() {
    // Other languages take their font from the data asset, so it must not be cleared here.
    if (!LanguageData::IsBundleLanguage(curLanguage)) return;
    if (fontBundle) fontBundle->Unload();
    fontBundle.reset();
    if (!curLanguageInfo) return;
    curLanguageInfo->RegularFont.reset();
    curLanguageInfo->OutlineMaterial.reset();
    curLanguageInfo->RegularMaterial.reset();
}

void Localization::TakeBundleFont(LanguageInfo& info, std::shared_ptr<engine::AssetBundle> bundle) {
    // Stored before the font is looked up, so the next switch or OnDestroy unloads the bundle even
    // if the lookup fails.
    fontBundle = bundle;
    const std::string fontName = engine::ToLowerAscii(info.fontPath);
    std::shared_ptr<engine::FontAsset> font = bundle->LoadAsset<engine::FontAsset>(fontName);
    if (!font) {
        Logger::Error("The font bundle " + info.bundlePath + " has no font asset '" + fontName + "'", TAG);
        return;
    }
    // Latin letters, digits and signs the language's font lacks come from the English font.
    font->fallbacks.clear();
    LanguageInfo* english = languageData ? languageData->FindLanguageInfo("EN") : nullptr;
    if (english && english->RegularFont) font->fallbacks.push_back(english->RegularFont);
    info.RegularFont = font;
    // The plain material is found by the font's lower-case name plus a suffix, so the two assets
    // must be renamed together.
    info.RegularMaterial = bundle->LoadAsset<engine::Material>(fontName + std::string(FONT_MATERIAL_SUFFIX));
    if (info.outlineMaterialPath.empty()) return;
    const std::string outlineName = engine::ToLowerAscii(info.outlineMaterialPath);
    info.OutlineMaterial = bundle->LoadAsset<engine::Material>(outlineName);
    if (!info.OutlineMaterial) {
        Logger::Error("The font bundle " + info.bundlePath + " has no material '" + outlineName + "'", TAG);
    }
}

void Localization::FillContents(const std::string& language, const std::string& text) {
    // An empty file counts as missing, and the texts loaded earlier stay in use.
    if (text.empty()) {
        Logger::Warning("Cannot find language " + language, TAG);
        return;
    }
    // Cleared first because Fill keeps the first text of an id; the old language's entries would
    // otherwise win.
    contents.clear();
    LanguageTable::Fill(text, contents, [](const std::string& id, const std::string& message) {
        Logger::Error(id + "-" + message, TAG);
    });
    Logger::Info("Init language done", TAG);
}
