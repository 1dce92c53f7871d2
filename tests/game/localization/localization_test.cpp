/*
 * Drives language switches from the request to the finished texts and fonts. A switch starts
 * through Initialize, LoadLanguage or the fixture's Switch; the current code and the stored one
 * change at once, while the table and any font bundle arrive over the following frames. Tests
 * therefore run Settle, Switch or Frames before they look at loaded texts, fonts or the bundle
 * count. The table is static, so it outlives the localization object and the fixture clears it
 * before each test. The first three tests need no engine and check codes, names and sizes alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/asset_bundle.h"
#include "engine/core/data_loader.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/font_asset.h"
#include "game/platform/offline_data.h"
#include "localization_test_support.h"

namespace {

using engine::Language;
using engine::LogLevel;
using Quillo::OfflineData;

// Adds short access to the two places where a switch leaves its mark besides the localization
// itself: the language entries and the stored choice.
class LocalizationSwitch : public localization_test::LocalizationTest {
protected:
    // Gives the entry itself and not a copy, so a later call shows what a switch has since loaded
    // or released. It needs a non-null languageData and throws for an unknown code.
    LanguageInfo& Info(const std::string& code) { return localization->languageData->GetLanguageInfo(code); }
    // Reads the saved code, which can be compared with the one held in memory by CurrentLanguage.
    std::string Stored() { return OfflineData::GetString("LANGUAGE"); }
};

TEST(LocalizationCodes, DeviceLanguageMapping) {
    // Several device languages share one code: the three Chinese values all give ZH, and languages
    // without a table, such as Italian, give EN just as Unknown does. JP and KR are the game's own
    // codes, not the ISO language codes JA and KO, so they must match the table names.
    const std::pair<Language, const char*> cases[] = {
        {Language::Arabic, "AR"},
        {Language::Chinese, "ZH"},
        {Language::ChineseSimplified, "ZH"},
        {Language::ChineseTraditional, "ZH"},
        {Language::French, "FR"},
        {Language::German, "DE"},
        {Language::Japanese, "JP"},
        {Language::Korean, "KR"},
        {Language::Portuguese, "PT"},
        {Language::Russian, "RU"},
        {Language::Spanish, "ES"},
        {Language::Vietnamese, "VI"},
        {Language::English, "EN"},
        {Language::Italian, "EN"},
        {Language::Turkish, "EN"},
        {Language::Ukrainian, "EN"},
        {Language::Unknown, "EN"},
    };
    for (const auto& [device, code] : cases) {
        EXPECT_EQ(Localization::LanguageCodeOf(device), code) << engine::LanguageName(device);
    }
}

TEST(LocalizationCodes, LanguageInfoByExactName) {
    LanguageData data;
    data.infos.resize(3);
    // Two entries with the same name show that the search stops at the first one.
    data.infos[0].Name = data.infos[1].Name = "EN";
    data.infos[0].fontPath = "first";
    data.infos[1].fontPath = "second";
    data.infos[2].Name = "JP";
    EXPECT_EQ(data.GetLanguageInfo("EN").fontPath, "first");
    // Compares addresses, since callers rely on getting the stored entry and not a copy of it.
    EXPECT_EQ(&data.GetLanguageInfo("JP"), &data.infos[2]);
    // Written as try and catch so that the message can be checked along with the type. The search
    // is case-sensitive, so "en" does not find "EN".
    try {
        data.GetLanguageInfo("en");
        FAIL() << "a code in the wrong case was found";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Language en has not supported yet");
    }
}

TEST(LocalizationCodes, SizeClasses) {
    // A default-constructed entry already holds these sizes. The value 99 lies outside the enum
    // and gets 50, the same as MEDIUM.
    LanguageInfo info;
    const std::pair<FONT_SIZE, int> cases[] = {
        {FONT_SIZE::SUPER_LARGE, 105}, {FONT_SIZE::VERY_LARGE, 85}, {FONT_SIZE::LARGE, 70},
        {FONT_SIZE::MEDIUM_LARGE, 60}, {FONT_SIZE::MEDIUM, 50},     {FONT_SIZE::MEDIUM_SMALL, 45},
        {FONT_SIZE::SMALL, 40},        {FONT_SIZE::VERY_SMALL, 35}, {static_cast<FONT_SIZE>(99), 50},
    };
    for (const auto& [size, expected] : cases)
        EXPECT_EQ(info.GetSize(size), expected) << static_cast<int>(size);
}

TEST_F(LocalizationSwitch, LanguageDataOfTheGame) {
    // The order is part of what is checked, so a language added to or moved in the data must be
    // changed here too. The size check below keeps the index within this array.
    const char* order[] = {"EN", "AR", "ZH", "FR", "DE", "JP", "KR", "PT", "RU", "ES", "VI"};
    const auto& infos = localization->languageData->infos;
    ASSERT_EQ(infos.size(), std::size(order));
    for (size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos[i].Name, order[i]);
        bool bundle = LanguageData::IsBundleLanguage(infos[i].Name);
        // A bundle path is present for bundle languages and absent for the rest; an entry that
        // mixes the two fails.
        EXPECT_EQ(infos[i].bundlePath.empty(), !bundle) << infos[i].Name;
        // Bundle languages get theirs from the bundle; the others carry the Latin font and materials.
        EXPECT_EQ(infos[i].RegularFont == nullptr, bundle) << infos[i].Name;
        EXPECT_EQ(infos[i].OutlineMaterial == nullptr, bundle) << infos[i].Name;
        ASSERT_NE(infos[i].languageSprite, nullptr) << infos[i].Name;
        ASSERT_NE(infos[i].languageSprite->texture, nullptr) << infos[i].Name;
        EXPECT_EQ(infos[i].languageSprite->texture->Width(), 150) << infos[i].Name;
    }
}

TEST_F(LocalizationSwitch, BrokenLanguageDataIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"JapaneseWithoutBundle", "JP takes its font from a bundle"},
        {"ZeroSize", "font sizes must be positive"},
        {"Unnamed", "every language needs a Name"},
    };
    for (const auto& [file, message] : cases) {
        auto path = std::filesystem::path(DRIZZLE_TEST_DATA_DIR) / "resources/Localization" /
                    (std::string(file) + ".json");
        try {
            // Loads by full path, so the refusal reaches the test as an exception from this call.
            engine::ResourceCache::LoadFile(path);
            ADD_FAILURE() << file << " was accepted";
        } catch (const engine::DataError& e) {
            // Looks for the message as a part of the whole, so the error may carry more text
            // around it.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST_F(LocalizationSwitch, FirstStartOnChineseTraditionalDevice) {
    // Has to come before Initialize, which turns to the device language when no choice is stored.
    engine::Application::SetSystemLanguageOverride(Language::ChineseTraditional);
    localization->Initialize();
    Settle();
    EXPECT_EQ(localization->CurrentLanguage(), "ZH");
    EXPECT_EQ(Stored(), "ZH");
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 1);
    LanguageInfo* info = localization->CurrentLanguageInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->RegularFont, nullptr);
    EXPECT_EQ(info->RegularFont->Face()->FamilyName(), "Noto Sans CJK SC");
    EXPECT_NE(info->RegularMaterial, nullptr);
    EXPECT_NE(info->OutlineMaterial, nullptr);
    // The bundle font falls back to the English font alone.
    ASSERT_EQ(info->RegularFont->fallbacks.size(), 1u);
    // Compares pointers: the fallback must be the very font asset that English uses, not a second
    // load of it.
    EXPECT_EQ(info->RegularFont->fallbacks[0], Info("EN").RegularFont);
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "毛毛雨");
}

TEST_F(LocalizationSwitch, DeviceInItalianLoadsEnglish) {
    engine::Application::SetSystemLanguageOverride(Language::Italian);
    localization->Initialize();
    Settle();
    EXPECT_EQ(localization->CurrentLanguage(), "EN");
    EXPECT_EQ(Stored(), "EN");
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "Drizzle");
    // An unsupported device language is mapped to EN before any lookup, so it is no error. A
    // stored unsupported code, by contrast, is logged.
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 0);
}

TEST_F(LocalizationSwitch, StoredLanguageWinsOverTheDevice) {
    // Stored before Initialize runs; without it, the German device would have led to DE.
    OfflineData::SetString("LANGUAGE", "JP");
    engine::Application::SetSystemLanguageOverride(Language::German);
    localization->Initialize();
    Settle();
    EXPECT_EQ(localization->CurrentLanguage(), "JP");
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "ドリズル");
}

TEST_F(LocalizationSwitch, StoredUnsupportedLanguageLoadsAndStoresEnglish) {
    OfflineData::SetString("LANGUAGE", "IT");
    localization->Initialize();
    // A stored code does not pass through the device mapping, so IT reaches the lookup and fails
    // there. These checks stand before Settle to show that the replacement by EN, including the
    // stored value, is complete when Initialize returns; only the texts need more frames.
    EXPECT_TRUE(Logged(LogLevel::Error, "Language IT has not supported yet", Localization::TAG));
    EXPECT_EQ(localization->CurrentLanguage(), "EN");
    EXPECT_EQ(localization->CurrentLanguageInfo(), &Info("EN"));
    EXPECT_EQ(Stored(), "EN");
    Settle();
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "Drizzle");
}

TEST_F(LocalizationSwitch, BeforeAnyTableEveryLookupIsItsId) {
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "TITLE");
    // The pointer stays null until a language has been chosen, so code that runs this early has to
    // allow for it.
    EXPECT_EQ(localization->CurrentLanguageInfo(), nullptr);
}

TEST_F(LocalizationSwitch, SameLanguageWithoutForceCallsBackAtOnce) {
    Switch("EN");
    bool done = false;
    // The callback runs inside this call, so `done` is already true on return and no frame is
    // needed.
    localization->LoadLanguage("EN", false, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(localization->IsLoading());
    localization->LoadLanguage("EN", false, nullptr);  // no callback is fine too
    // Forced, the same language loads again over the following frames.
    EXPECT_GE(Switch("EN", true), 1);
}

TEST_F(LocalizationSwitch, NewLanguageIsNamedAtOnceAndLoadedLater) {
    Switch("EN");
    localization->LoadLanguage("JP", false, nullptr);
    EXPECT_EQ(localization->CurrentLanguage(), "JP");
    EXPECT_EQ(localization->CurrentLanguageInfo(), &Info("JP"));
    EXPECT_EQ(Stored(), "JP");
    // Between the call and the end of loading, the state is mixed: the code, the entry and the
    // stored value are Japanese, while the texts are still English and the Japanese font is null.
    // Code that needs the new font or texts has to wait for the callback.
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "Drizzle");
    EXPECT_EQ(Info("JP").RegularFont, nullptr);
    Settle();
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "ドリズル");
    EXPECT_NE(Info("JP").RegularFont, nullptr);
}

TEST_F(LocalizationSwitch, JapaneseEnglishJapaneseUnloadsAndReloadsTheBundle) {
    Switch("JP");
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 1);
    // This extra reference keeps the font alive after its bundle is unloaded. It also makes the
    // later pointer comparison sound, because a new font cannot be given the address of one that
    // still exists.
    std::shared_ptr<engine::FontAsset> firstFont = Info("JP").RegularFont;
    ASSERT_NE(firstFont, nullptr);
    EXPECT_EQ(firstFont->Face()->FamilyName(), "Noto Sans CJK JP");

    Switch("EN");
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 0);
    // Leaving a bundle language clears the font and both materials of its entry, so the entry no
    // longer keeps them alive.
    EXPECT_EQ(Info("JP").RegularFont, nullptr);
    EXPECT_EQ(Info("JP").RegularMaterial, nullptr);
    EXPECT_EQ(Info("JP").OutlineMaterial, nullptr);
    // What was taken from the bundle stays usable by whoever holds it.
    EXPECT_TRUE(firstFont->Face()->HasGlyph(U'ド'));
    // The six Latin languages keep their fonts across switches.
    EXPECT_NE(Info("EN").RegularFont, nullptr);

    Switch("JP");
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 1);
    ASSERT_NE(Info("JP").RegularFont, nullptr);
    EXPECT_NE(Info("JP").RegularFont, firstFont);  // a fresh load of the bundle
}

TEST_F(LocalizationSwitch, ArabicIsShapedOnlyForFoundIds) {
    Switch("AR");
    const std::string shaped = engine::ArabicShaper::Shape("مرحبا بك");
    // Makes sure that shaping changes this text at all; otherwise the next check would pass
    // without any shaping.
    EXPECT_NE(shaped, "مرحبا بك");
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), shaped);
    EXPECT_EQ(Localization::GetTextWithID("NOT_IN_TABLE"), "NOT_IN_TABLE");
    EXPECT_EQ(Localization::GetTextWithID("EN_ONLY"), "EN_ONLY");  // the English table is gone
    // Arabic has no outline material; its plain one comes from the bundle.
    EXPECT_NE(Info("AR").RegularMaterial, nullptr);
    EXPECT_EQ(Info("AR").OutlineMaterial, nullptr);

    // Without the localization the table stays, but nothing shapes it.
    engine::SceneObject::DestroyImmediate(&localization->GetSceneObject());
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "مرحبا بك");
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 0);  // its bundle went with it
}

TEST_F(LocalizationSwitch, MissingOrEmptyTableKeepsThePreviousOne) {
    Switch("EN");
    for (const char* code : {"DE", "ES"}) {  // DE has no file, ES an empty one
        Switch(code);
        EXPECT_TRUE(
            Logged(LogLevel::Warning, std::string("Cannot find language ") + code, Localization::TAG));
        // The switch counts as done even without a table: the code and the stored value change and
        // the callback runs, but the English texts stay. ES follows DE, and the title is still the
        // one from EN because neither switch replaced it.
        EXPECT_EQ(localization->CurrentLanguage(), code);
        EXPECT_EQ(Stored(), code);
        EXPECT_EQ(Localization::GetTextWithID("TITLE"), "Drizzle");
    }
}

TEST_F(LocalizationSwitch, MalformedLineIsLoggedAndLoadingGoesOn) {
    Switch("FR");
    // The logged text is the rejected line, a hyphen and then the reason.
    EXPECT_TRUE(Logged(LogLevel::Error, "LIGNE SANS BARRE-" + std::string(LanguageTable::NO_SEPARATOR),
                       Localization::TAG));
    EXPECT_TRUE(Logged(LogLevel::Info, "Init language done", Localization::TAG));
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "Bruine");
    EXPECT_EQ(Localization::GetTextWithID("TWO_LINES"), "Première\nSeconde");
    EXPECT_EQ(Localization::GetTextWithID("BARS"), "un");
    EXPECT_EQ(Localization::GetTextWithID("CRLF"), "avec retour\r");
    EXPECT_EQ(Localization::GetTextWithID("TAIL"), "fin");
    // The exact count shows that the rejected line left no entry behind.
    EXPECT_EQ(Localization::contents.size(), 6u);
}

// The numbers compared here are the frames that Switch ran before the callback came, so 1 means
// that it came within the first frame.
TEST_F(LocalizationSwitch, SwitchCompletesAtTheEndOfAFrameAfterTheTable) {
    Switch("EN");
    // A Latin language: table read at once, then the end of the frame.
    EXPECT_EQ(Switch("FR"), 1);
    // A bundle language waits for its bundle first.
    EXPECT_GT(Switch("KR"), 1);
}

TEST_F(LocalizationSwitch, NewerSwitchReplacesOneStillLoading) {
    Switch("EN");
    int japaneseDone = 0, koreanDone = 0;
    // No frame runs between the two calls, so the Japanese switch is still loading when the Korean
    // one takes its place.
    localization->LoadLanguage("JP", false, [&] { ++japaneseDone; });
    localization->LoadLanguage("KR", false, [&] { ++koreanDone; });
    // Runs a fixed ten frames, where Settle would stop once nothing is loading, so the replaced
    // bundle has time to arrive as well.
    Frames(10);
    // The callback of a replaced switch is dropped, not delayed: whoever waits for it will not be
    // called.
    EXPECT_EQ(japaneseDone, 0);
    EXPECT_EQ(koreanDone, 1);
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 1);  // the Japanese bundle was let go on arrival
    EXPECT_EQ(Info("JP").RegularFont, nullptr);
    ASSERT_NE(Info("KR").RegularFont, nullptr);
    EXPECT_EQ(Info("KR").RegularFont->Face()->FamilyName(), "Noto Sans CJK KR");
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "이슬비");
}

TEST_F(LocalizationSwitch, WithoutLanguageDataEnglishTextsStillLoad) {
    // With no entries to search, even the supported code JP becomes EN and the current entry stays
    // null. The table is found by its code alone, so the English texts still load.
    localization->languageData = nullptr;
    Switch("JP");
    EXPECT_TRUE(Logged(LogLevel::Error, "has no languageData", Localization::TAG));
    EXPECT_EQ(localization->CurrentLanguage(), "EN");
    EXPECT_EQ(localization->CurrentLanguageInfo(), nullptr);
    EXPECT_EQ(Localization::GetTextWithID("TITLE"), "Drizzle");
}

}  // namespace
