// The gesture scene in a real window under Xvfb: a person draws with the mouse, names the stroke
// and saves the library.
#include <gtest/gtest.h>

#include "game/platform/utils.h"
#include "window_run.h"

namespace {

namespace fs = std::filesystem;

TEST(GesturesWindowTest, AStrokeDrawnWithTheMouseIsNamedRecordedAndSaved) {
    std::string missing = window_test::MissingTools();
    if (!missing.empty()) GTEST_SKIP() << "no virtual display: missing " << missing;
    fs::path dir = scenario::FreshDir("gestures-window");
    // Saving writes into the streaming folder, so the run gets assets of its own.
    fs::path assets = dir / "assets";
    fs::copy(DRIZZLE_ASSETS_DIR, assets, fs::copy_options::recursive);
    scenario::RunResult run = window_test::RunInWindow(
        {"--assets", assets.string(), "--scene", "Gestures", "--frames", "3600"}, dir,
        {"WORK_DIR=" + dir.string()}, fs::path(DRIZZLE_TEST_DATA_DIR) / "record_in_window.sh");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    std::vector<nlohmann::json> gestures = run.Events("gesture");
    ASSERT_EQ(gestures.size(), 1u) << run.stderrText;
    EXPECT_EQ(gestures[0]["name"], "circle");
    std::vector<nlohmann::json> examples = run.Events("gesture_example");
    ASSERT_EQ(examples.size(), 1u);
    EXPECT_EQ(examples[0]["name"], "loop");
    EXPECT_EQ(examples[0]["index"], 0);
    std::vector<nlohmann::json> stores = run.Events("gesture_store");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]["saved"], true);

    std::string saved;
    ASSERT_TRUE(Quillo::Utils::ReadText(assets / "streaming" / "recognizer.dat", saved));
    EXPECT_NE(saved.find("\\nloop|"), std::string::npos) << "appended after the shipped examples";
    EXPECT_NE(saved.find("\"Content\": \"triangle|"), std::string::npos);
}

}  // namespace
