// The settings screen from its template: the switches and what they store, the Morse keyer of
// the cheat, the chat link and the guard once the screen is leaving.
#include "game/ui/setting_view.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "game/audio/audio_types.h"
#include "game/audio/sound_system.h"
#include "game/core/game_system.h"
#include "game/platform/offline_data.h"
#include "game/ui/debug_view.h"
#include "tests/game/ui/screens_test_support.h"

namespace game_test {
namespace {

// The music and effects buttons do two jobs: each press flips its switch and also adds a Morse
// symbol, music a dash and effects a dot. The sound system is made before the screen is pushed, as
// the screen shows its switch states when it loads.
class SettingViewTest : public ScreensTest {
protected:
    SettingViewTest() {
        GeneralGame::RegisterAudioTypes();
        sound = engine::SceneObject::Create("SoundSystem")->AddComponent<SoundSystem>();
        Frames(1);
        settings = dynamic_cast<SettingView*>(PushNow("UI/Views/SettingView"));
        EXPECT_NE(settings, nullptr);
        TakeTrace();
    }
    // Presses the buttons of a pattern ("1" music, "0" effects) a frame apart.
    void Key(const std::string& pattern) {
        for (char symbol : pattern) {
            if (symbol == '1')
                settings->OnMusicButtonPressed();
            else
                settings->OnSFXButtonPressed();
            // Step moves the wall clock together with the frame, so that the time since the first
            // symbol grows as it would in the running app.
            Step();
        }
    }
    // Keys the letters of a word, each decoded once its second has passed.
    void KeyLetters(const std::vector<std::string>& letters) {
        for (const std::string& letter : letters) {
            Key(letter);
            // The second counts from the first symbol, and keying has already used a frame for
            // each one. Sixty more frames are therefore enough for a letter of any length.
            Step(60);
        }
    }
    SoundSystem* sound = nullptr;
    SettingView* settings = nullptr;
};

TEST_F(SettingViewTest, ShowsTheSwitchesAndTheBuildWhenLoaded) {
    EXPECT_EQ(settings->txtMusic->text, "MUSIC: ON");
    EXPECT_EQ(settings->txtSfx->text, "SFX: ON");
    EXPECT_EQ(settings->musicButton->sprite, settings->sprites[SettingView::ACTIVE]);
    const Quillo::GameInfo info = facade->GetGameInfo();
    // A build version of 1.2 with build number 34 would read "v1.2(34)".
    EXPECT_EQ(settings->debugInfo->text, "v" + info.buildVersion + "(" + info.buildNumber + ")");
}

TEST_F(SettingViewTest, SwitchesAreStoredAtOnceAndTraced) {
    settings->OnMusicButtonPressed();
    settings->OnSFXButtonPressed();
    EXPECT_EQ(settings->txtMusic->text, "MUSIC OFF");
    EXPECT_EQ(settings->txtSfx->text, "SFX OFF");
    EXPECT_EQ(settings->sfxButton->sprite, settings->sprites[SettingView::DEACTIVE]);
    EXPECT_FALSE(sound->IsAmbEnable()) << "ambience follows the effects switch";
    // Read back without running a frame in between, which shows that a press stores the settings
    // itself and doesn't wait for the screen to close.
    const auto stored = nlohmann::json::parse(Quillo::OfflineData::GetString(SoundSystem::AUDIO_SETTING));
    EXPECT_EQ(stored["musicEnabled"], false);
    EXPECT_EQ(stored["sfxEnabled"], false);
    const auto events = TakeTrace("setting");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["key"], "music");
    EXPECT_EQ(events[0]["value"], false);
    EXPECT_EQ(events[1]["key"], "sfx");
}

TEST_F(SettingViewTest, MorseLettersAreDecodedOneSecondAfterTheirFirstSymbol) {
    // The codes end in a letter that is not keyed, because a completed word would enter cheat mode
    // and be cleared before it could be checked. In the row with six dots the next letter wanted
    // is s, three dots, so cutting the pattern short would wrongly give "ns".
    const struct {
        const char* before;  // a letter keyed first
        const char* pattern;
        const char* code;
        const char* word;
    } cases[] = {
        {"", "10", "nx", "n"},                                // music then effects
        {"", "01", "ax", "a"},                                // effects then music
        {"10", "000000", "nsx", ""},                          // six presses discard the word too
        {"", "110011", "ax", ""},                             // no such pattern
        {"10", "01", "nax", "na"},   {"10", "0", "nax", ""},  // a wrong second letter
    };
    for (const auto& c : cases) {
        facade->settings.debugCode = c.code;
        if (*c.before) KeyLetters({c.before});
        Key(c.pattern);
        Step(60);
        EXPECT_EQ(settings->currentCheatWord, c.word) << c.pattern;
        // The symbols are dropped whether or not they formed a letter, so a bad pattern can't
        // spill into the next one.
        EXPECT_TRUE(settings->currentCheatSignal.empty()) << c.pattern;
        // The word outlives a case, so it is emptied here before the next code is set.
        settings->currentCheatWord.clear();
    }
}

TEST_F(SettingViewTest, ALetterWaitsForTheSecondFromItsFirstSymbol) {
    facade->settings.debugCode = "nx";
    Key("10");
    // Keying took two frames, so this reaches frame 58 after the first symbol, just short of the
    // second. Three more make 61, and the letter is decoded.
    Step(56);
    EXPECT_EQ(settings->currentCheatSignal, "10");
    Step(3);
    EXPECT_EQ(settings->currentCheatWord, "n");
}

TEST_F(SettingViewTest, AWrongLetterRestartsTheWordFromTheNextLetter) {
    facade->settings.debugCode = "abc";
    // The e breaks the word after its a. The b that follows is tested as a first letter, and since
    // "abc" starts with a it is dropped as well.
    KeyLetters({"01", "0", "1000"});  // a, e (wrong), b: b is not the first letter
    EXPECT_EQ(settings->currentCheatWord, "");
    // Two of the three letters are kept as progress, and a partial word must not switch the cheat
    // on.
    KeyLetters({"01", "1000"});
    EXPECT_EQ(settings->currentCheatWord, "ab");
    EXPECT_FALSE(GeneralGame::GameSystem::Instance()->IsCheatActive());
}

TEST_F(SettingViewTest, TheCodeWordEntersCheatModeAndLeavesTheSwitchesAsPressed) {
    // The code is in capitals here while decoded letters are lower case in the tests above, so the
    // match does not depend on case.
    ASSERT_EQ(facade->GetDebugCode(), "DRIZZLE");
    // d r i z z l e: seven dashes flip the music off, fourteen dots leave the effects on.
    KeyLetters({"100", "010", "00", "1100", "1100", "0100", "0"});
    EXPECT_TRUE(GeneralGame::GameSystem::Instance()->IsCheatActive());
    EXPECT_EQ(settings->debugInfo->text, "Cheat Activated");
    EXPECT_EQ(settings->currentCheatWord, "");
    EXPECT_EQ(TakeTrace("cheat").size(), 1u);
    EXPECT_FALSE(sound->IsMusicEnable());
    EXPECT_TRUE(sound->IsSFXEnable());
    // The developer screen is opened through the view manager, which needs some frames to bring it
    // up.
    Step(30);
    EXPECT_NE(manager->GetActiveView<DebugView>(DebugView::VIEW_LAYER), nullptr)
        << "the developer screen opens";
}

TEST_F(SettingViewTest, TheChatLinkFallsBackToTheBuiltInOne) {
    std::vector<std::string> opened;
    // Records the links in place of opening them. The function holds a reference to a local list,
    // so it has to be taken out again before the test returns.
    engine::Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* system = GeneralGame::GameSystem::Instance();
    system->discordLink = "";
    settings->OnChatWithUsPressed();
    system->discordLink = "https://chat.example.com/drizzle";
    settings->OnChatWithUsPressed();
    engine::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{GeneralGame::GameSystem::DEFAULT_DISCORD_LINK,
                                                "https://chat.example.com/drizzle"}));
}

TEST_F(SettingViewTest, AfterHomeTheLanguageAndCloseButtonsDoNothing) {
    // Going home starts the screen's departure, and the two presses after it arrive while it is
    // leaving.
    settings->OnHome();
    settings->OnLanguageButtonPressed();
    settings->OnClose();
    for (int i = 0; i < 120 && !manager->IsReady(); ++i) Frames(1);
    // The frames between the two waits let a follow-up push begin, so that the second wait covers
    // it too.
    Frames(2);
    for (int i = 0; i < 120 && !manager->IsReady(); ++i) Frames(1);
    ASSERT_EQ(Count(), 1u) << "the settings screen gave way to the home panel only";
    EXPECT_EQ(manager->GetTopMenuName(UILayer::FOREGROUND), "HomeView");
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "LanguagesView"));
}

}  // namespace
}  // namespace game_test
