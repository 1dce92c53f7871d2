// A fresh engine per test over the repository's assets, the build's copied fonts and this
// folder's test data.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "engine/text/font_asset.h"
#include "engine/text/text_types.h"

namespace engine::test {

inline std::filesystem::path GeneratedFontsDir() {
    return std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources" / "Fonts";
}

class TextTest : public ::testing::Test {
protected:
    TextTest() : engine(Config()) {
        RegisterTextTypes();
        Log::SetConsoleEnabled(false);
    }
    ~TextTest() override { Log::SetConsoleEnabled(true); }

    static EngineConfig Config() {
        EngineConfig config;
        config.assetsDir = DRIZZLE_TEST_DATA_DIR;
        config.headless = true;
        config.extraResourcesDirs = {std::filesystem::path(DRIZZLE_ASSETS_DIR) / "resources",
                                     std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"};
        return config;
    }

    static std::shared_ptr<FontAsset> LoadFont(const std::string& path) {
        auto font = Resources::Load<FontAsset>(path);
        EXPECT_TRUE(font) << path;
        return font;
    }

    // A font of one file with no fallbacks.
    static std::shared_ptr<FontAsset> FontFile(const std::string& name, int faceIndex = 0) {
        return FontAsset::Create(GeneratedFontsDir() / name, faceIndex);
    }

    // The DataError message a font asset is refused with, or "" when it loads.
    static std::string LoadError(const std::string& path) {
        try {
            Engine::Get().Resources().Load(path);
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }

    Engine engine;
};

}  // namespace engine::test
