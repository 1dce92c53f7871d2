// The settings screen and the shop in the real game: a switch, the Morse cheat, a language change
// and a theme bought, stored across a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/stored_settings.h"
#include "scenario.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

const std::string SETTINGS = "UI/Foreground/SettingView/Content/";

std::string Click(int f, const std::string& target) {
    return "{\"f\":" + std::to_string(f) + ",\"type\":\"click\",\"target\":\"" + target + "\"}\n";
}

// The letters of `word` ("1" music, "0" effects), a letter every 75 frames, symbols 6 frames apart.
std::string Morse(int from, const std::vector<std::string>& letters) {
    std::string lines;
    for (const std::string& letter : letters) {
        int f = from;
        for (char symbol : letter) {
            lines += Click(f, SETTINGS + (symbol == '1' ? "Music" : "Sfx"));
            f += 6;
        }
        // Letters are timed from start to start, so a four-symbol letter, whose last press is 18
        // frames in, is followed by a pause of 57 frames. The code word begun at 360 has its
        // seventh letter at 360 + 6 * 75 = 810.
        from += 75;
    }
    return lines;
}

// d r i z z l e: seven dashes, fourteen dots.
const std::vector<std::string> CODE_WORD = {"100", "010", "00", "1100", "1100", "0100", "0"};

// Opens the store anew on each call, so it reads what the game left on disk. With no stored value
// the object is empty, its fields read as null, and a comparison with false fails as well.
nlohmann::json StoredAudio(const fs::path& dataDir) {
    engine::StoredSettings store;
    store.Open(dataDir);
    return nlohmann::json::parse(store.GetString("audio_settings", "{}"));
}

// Plays one session by clicks alone, checks its trace and then the stored values, and starts the
// game again on the same folder to see that they last.
TEST(SettingsScenarioTest, MusicOffTheCheatWordALanguageRoundTripAndABoughtThemeSurviveARestart) {
    auto dir = FreshDir("settings");
    {
        engine::StoredSettings store;  // a player with the price of a first theme
        store.Open(dir / "data");
        // Enough for one purchase at 100, with 50 left to check. The inner scope ends this store
        // before the game opens the same folder.
        store.SetInt("SAVE_MONEY", 150);
    }
    const std::string shop = "UI/Foreground/ShopView/Content/";
    // The press at 280 turns the music off, the word runs from 360 to 810, and the press at 900
    // comes after it. Each screen is opened at least 40 frames before the first click aimed inside
    // it.
    const std::string input =
        Click(240, "UI/Foreground/HUD/Content/Setting") + Click(280, SETTINGS + "Music") +
        Morse(360, CODE_WORD) + Click(900, SETTINGS + "Music") + Click(960, SETTINGS + "Language") +
        Click(1010, "UI/Foreground/LanguagesView/Content/Buttons/JP") + Click(1100, SETTINGS + "Language") +
        Click(1150, "UI/Foreground/LanguagesView/Content/Buttons/EN") + Click(1190, SETTINGS + "Close") +
        Click(1240, "UI/Foreground/HUD/Content/Start/Shop") +
        Click(1290, shop + "Panel/Viewport/Columns/ShopColumn/Slot2") + Click(1340, shop + "TopBar/Close");
    WriteFile(dir / "in.jsonl", input);
    // The last click is at 1340, which leaves 60 frames for the shop to close before the run ends.
    RunResult run =
        RunDrizzle({"--headless", "--input", (dir / "in.jsonl").string(), "--frames", "1400"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const int opened = run.IndexOf("view_push");
    ASSERT_GE(opened, 0);
    std::vector<std::string> pushes;
    for (const auto& e : run.Events("view_push")) pushes.push_back(e["path"]);
    // The debug view comes before the languages because the word is finished before the first
    // language click; the languages view is pushed once for each change.
    EXPECT_EQ(pushes, (std::vector<std::string>{"UI/Views/Splash", "UI/Views/HUD", "UI/Views/SettingView",
                                                "UI/Views/DebugView", "UI/Views/LanguagesView",
                                                "UI/Views/LanguagesView", "UI/Views/ShopView"}));
    const auto settings = run.Events("setting");
    ASSERT_GE(settings.size(), 2u);
    EXPECT_EQ(settings.front()["key"], "music");
    EXPECT_EQ(settings.front()["value"], false);
    std::vector<std::string> languages;
    for (const auto& e : settings)
        if (e["key"] == "language") languages.push_back(e["value"]);
    EXPECT_EQ(languages, (std::vector<std::string>{"JP", "EN"}));
    const auto* cheat = run.First("cheat");
    ASSERT_NE(cheat, nullptr) << "the code word was accepted";
    // The last press of the word is at 810, and the cheat is due no sooner than 60 frames after
    // it.
    EXPECT_GE((*cheat)["f"].get<int>(), 810 + 60);
    // Nine presses of the music switch in all: it ends off; fourteen of the effects: on.
    EXPECT_EQ(StoredAudio(dir / "data")["musicEnabled"], false);
    EXPECT_EQ(StoredAudio(dir / "data")["sfxEnabled"], true);
    // The first column's lower card is the second theme; the first purchase costs 100.
    const auto* purchase = run.First("purchase");
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ((*purchase)["id"], 1);
    EXPECT_EQ((*purchase)["price"], 100);
    EXPECT_EQ((*purchase)["money"], 50);
    // Buying also puts the theme on: the input clicks the card once, and the trace must hold one
    // theme event with the bought id.
    const auto worn = run.Events("theme");
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0]["id"], 1);
    std::vector<std::string> popped;
    for (const auto& e : run.Events("view_pop")) popped.push_back(e["view"]);
    ASSERT_FALSE(popped.empty());
    EXPECT_EQ(popped.back(), "ShopView");

    // No input this time: what is checked below must have lasted from the first run's data folder.
    RunResult again = RunDrizzle({"--headless", "--frames", "120"}, dir);
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_EQ(StoredAudio(dir / "data")["musicEnabled"], false) << "the choice outlives a restart";
    engine::StoredSettings store;
    store.Open(dir / "data");
    // Each fallback differs from the value expected, so a missing key fails too.
    EXPECT_EQ(store.GetString("LANGUAGE", ""), "EN");
    EXPECT_EQ(store.GetInt("SAVE_MONEY", -1), 50);
    EXPECT_EQ(store.GetInt("ITEMUNLOCK", -1), 1);
    EXPECT_EQ(store.GetString("SHOP_OWNED", ""), "1");
    EXPECT_EQ(store.GetInt("SHOP_WORN", -1), 1);
    EXPECT_EQ(again.stderrText.find("[Shop]"), std::string::npos) << "the stored choice reads back whole";
}

// A stroke file's lines moved on by `frames`.
std::string Shifted(const fs::path& file, int frames) {
    std::ifstream in(file);
    std::string lines;
    for (std::string line; std::getline(in, line);) {
        // A blank or malformed line throws here and fails the test. With `frames` at 1090, a
        // sample at frame 10 moves to 1100.
        nlohmann::json e = nlohmann::json::parse(line);
        e["f"] = e["f"].get<int>() + frames;
        lines += e.dump() + "\n";
    }
    return lines;
}

TEST(SettingsScenarioTest, TheCodeWordOpensTheDebugViewWhoseGestureBoardLeavesAndReturnsToTheLevel) {
    auto dir = FreshDir("debug_view");
    const std::string bar = "UI/Logo/DebugView/Bar/";
    // The word is tapped on the settings screen, which is closed at 900 before the debug bar is
    // used. Console and Gestures are each pressed twice, and the strokes, moved on by 1090, are
    // meant to fall between the two presses of Gestures.
    const std::string input = Click(240, "UI/Foreground/HUD/Content/Setting") + Morse(360, CODE_WORD) +
                              Click(900, SETTINGS + "Close") + Click(960, bar + "Console") +
                              Click(980, bar + "Console") + Click(1000, bar + "Gestures") +
                              Shifted(fs::path(DRIZZLE_TEST_DATA_DIR) / "gestures" / "strokes.jsonl", 1090) +
                              Click(1250, bar + "Gestures");
    WriteFile(dir / "in.jsonl", input);
    RunResult run =
        RunDrizzle({"--headless", "--input", (dir / "in.jsonl").string(), "--frames", "1400"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    std::vector<int> debugPushes;
    for (const auto& e : run.Events("view_push"))
        if (e["path"] == "UI/Views/DebugView") debugPushes.push_back(e["f"]);
    ASSERT_EQ(debugPushes.size(), 1u);
    EXPECT_GE(debugPushes[0], run.First("cheat")->at("f").get<int>());
    const auto gestures = run.Events("gesture");
    ASSERT_FALSE(gestures.empty()) << "the board took the strokes";
    EXPECT_EQ(gestures[0]["name"], "star");
    const auto levels = run.Events("level_begin");
    ASSERT_EQ(levels.size(), 2u) << "the level again after the board";
    // One level starts with the game, the other only after the second press of Gestures at 1250,
    // and both carry the same name.
    EXPECT_GT(levels[1]["f"].get<int>(), 1250);
    EXPECT_EQ(levels[1]["name"], levels[0]["name"]);
    for (const auto& e : run.Events("log")) {
        if (e["f"].get<int>() < 1000) continue;  // the start-up's version line is an error by design
        EXPECT_NE(e["level"], "error") << e["msg"];
    }
}

}  // namespace
}  // namespace scenario
