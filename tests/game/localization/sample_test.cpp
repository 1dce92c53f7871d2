// The localization sample (assets/samples/localization) runs headless and fills a row per language.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/sprite.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/font_asset.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/core_types.h"
#include "game/platform/offline_data.h"
#include "localization_test_support.h"

namespace {

using localization_test::GAME_ASSETS;
using localization_test::GENERATED;

// Takes the options from the support header but not its fixture: the objects under test come from
// the sample's scene, so no event hub or localization is created here.
class LocalizationSampleRun : public game_test::GameTest {
protected:
    LocalizationSampleRun() : GameTest(localization_test::Options(GAME_ASSETS / "samples/localization")) {
        // The assets folder is the sample's own, so the game's tables and the generated font
        // bundles have to be added as further streaming folders.
        engine->Resources().AddStreamingDir(GAME_ASSETS / "streaming");
        engine->Resources().AddStreamingDir(GENERATED / "streaming");
        engine::RegisterRenderTypes();
        engine::RegisterTextTypes();
        engine::RegisterUiTypes();
        // All types are registered in the constructor, ahead of the scene load in the test body
        // that depends on them.
        GeneralGame::RegisterCoreTypes();
        GeneralGame::RegisterLocalizationTypes();
        // The table is static and could still hold entries from an earlier test in the same
        // process.
        Localization::contents.clear();
    }

    // Reads the table from disk without going through Localization, so the expected text does not
    // depend on the current language. The result is unshaped. A missing file gives an empty table,
    // and at() then throws.
    static std::string TableText(const std::string& code, const std::string& id) {
        std::ifstream in(GAME_ASSETS / "streaming/Localizations" / (code + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        LanguageTable::Contents contents;
        LanguageTable::Fill(text.str(), contents);
        return contents.at(id);
    }
};

TEST_F(LocalizationSampleRun, EveryLanguageGetsItsRow) {
    ASSERT_TRUE(
        engine::SceneManager::Get().LoadSceneNow("localization_sample", engine::LoadSceneMode::Single));
    // Sixty frames is the limit for all eleven rows together; a row filled later than that fails
    // below.
    Frames(60);
    const std::pair<const char*, const char*> fonts[] = {
        {"EN", "Noto Sans"}, {"AR", "Noto Sans Arabic"}, {"ZH", "Noto Sans CJK SC"}, {"FR", "Noto Sans"},
        {"DE", "Noto Sans"}, {"JP", "Noto Sans CJK JP"}, {"KR", "Noto Sans CJK KR"}, {"PT", "Noto Sans"},
        {"RU", "Noto Sans"}, {"ES", "Noto Sans"},        {"VI", "Noto Sans"},
    };
    for (const auto& [code, family] : fonts) {
        const std::string row = std::string("Canvas/") + code;
        auto* name = engine::SceneObject::Find(row + "/Name")->GetComponent<engine::Label>();
        auto* phrase = engine::SceneObject::Find(row + "/Phrase")->GetComponent<engine::Label>();
        auto* picture = engine::SceneObject::Find(row + "/Flag")->GetComponent<engine::Image>();
        std::string expectedName = TableText(code, "LANGUAGE_NAME");
        std::string expectedPhrase = TableText(code, "SPLASH_TAGLINE");
        if (std::string(code) == "AR") {
            // The file holds the letters in their stored order, while the labels hold the shaped
            // text that GetTextWithID gives for Arabic.
            expectedName = engine::ArabicShaper::Shape(expectedName);
            expectedPhrase = engine::ArabicShaper::Shape(expectedPhrase);
        }
        EXPECT_EQ(name->text, expectedName) << code;
        EXPECT_EQ(phrase->text, expectedPhrase) << code;
        ASSERT_NE(phrase->font, nullptr) << code;
        // Checked once all rows are filled, so each label must still hold its own language's font
        // and not that of the last one loaded.
        EXPECT_EQ(phrase->font->Face()->FamilyName(), family) << code;
        ASSERT_NE(picture->sprite, nullptr) << code;
        EXPECT_EQ(picture->sprite->texture->Width(), 150) << code;
    }
    // The message after `<<` is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << log.Messages(engine::LogLevel::Error).front();
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();

    // Leaving the sample gives back the player's stored language (none here).
    engine::SceneManager::Get().UnloadSceneAsync("localization_sample");
    // The unload is asynchronous and needs frames to finish before the stored value is looked at.
    Frames(2);
    // Asks for the key itself, since a stored empty string would not count as having no stored
    // language.
    EXPECT_FALSE(Quillo::OfflineData::ContainsKey("LANGUAGE"));
}

}  // namespace
