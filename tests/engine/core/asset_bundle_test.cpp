/*
 * Tests asynchronous bundle loading: a request completes as frames are run, its bundle hands out
 * assets by name, and unloading ends lookups while pointers already taken keep their assets alive.
 */
#include <gtest/gtest.h>

#include "engine/core/asset_bundle.h"
#include "test_types.h"

namespace engine::test {
namespace {

class AssetBundleTest : public EngineTest {};

TEST_F(AssetBundleTest, LoadsOverAFrameAndKeepsTakenAssetsAfterUnload) {
    auto request = LoadAssetBundleAsync("Bundles/Demo");
    EXPECT_FALSE(request->IsDone());
    Frames(2);
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->bundle);
    // A baseline rather than a fixed number, so bundles loaded elsewhere do not affect the check
    // after Unload.
    int before = AssetBundle::LoadedCount();
    auto settings = request->bundle->LoadAsset<Settings>("demosettings");
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->speed, 4.0f);
    EXPECT_EQ(request->bundle->LoadAsset<Settings>("DEMOSETTINGS"), settings)
        << "names are looked up in lower case";
    EXPECT_EQ(request->bundle->LoadAsset("Broken"), nullptr);
    EXPECT_EQ(request->bundle->LoadAsset("missing"), nullptr);

    request->bundle->Unload();
    EXPECT_EQ(AssetBundle::LoadedCount(), before - 1);
    EXPECT_FLOAT_EQ(settings->speed, 4.0f) << "what was taken stays alive";
    EXPECT_EQ(request->bundle->LoadAsset("demosettings"), nullptr);
}

TEST_F(AssetBundleTest, MissingOrEscapingBundlesFail) {
    auto missing = LoadAssetBundleAsync("Bundles/None");
    auto escaping = LoadAssetBundleAsync("../resources");
    // A path that climbs out with '..' is refused at once, with no frame run; the missing bundle
    // is checked only after two frames.
    EXPECT_TRUE(escaping->IsDone() && escaping->Failed());
    Frames(2);
    EXPECT_TRUE(missing->Failed());
    EXPECT_FALSE(missing->bundle);
}

}  // namespace
}  // namespace engine::test
