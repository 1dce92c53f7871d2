/*
 * Exercises the game-wide singleton together with the services it reaches: set-up, remote
 * configuration, level completion, the multiplier draw, daily times, hashing, haptics and stored
 * flags. Tests take the system from GameSystem::Instance() and, where a platform facade matters,
 * add one through Facade(). What the system does to other objects is read back from the recorded
 * trace and the log, so a test empties the trace just before the action it measures. Init() is
 * called just where the parser, the level collection or the random bag is needed; the first test
 * relies on finding the system uninitialised.
 */
#include "game/core/game_system.h"

#include <algorithm>

#include "core_test_support.h"
#include "engine/core/scene_manager.h"
#include "game/audio/sound_system.h"
#include "game/core/offline_data.h"
#include "game/platform/game_application.h"
#include "game/platform/game_application_desktop.h"
#include "game/platform/tracking_manager.h"

namespace game_test {
namespace {

using GeneralGame::DataHash;
using GeneralGame::GameSystem;
using Quillo::GameApplication;

class GameSystemTest : public CoreTest {
protected:
    // The facade is created on the first call and reused after that, so one test never ends up
    // with two. Until a test calls this the fixture supplies none, which is what the fallback test
    // starts from.
    GameApplication* Facade() {
        if (!facade) facade = engine::SceneObject::Create("Quillo")->AddComponent<GameApplication>();
        return facade;
    }
    // Matches the whole string after adding the "GameApplication." prefix, so calls recorded for
    // other services, such as "TrackingManager.TrackLevelEnd", are not counted.
    int Count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), "GameApplication." + call));
    }
    GameApplication* facade = nullptr;
};

TEST_F(GameSystemTest, InitSetsUpOnce) {
    GameSystem* system = GameSystem::Instance();
    EXPECT_FALSE(system->IsInitialize());
    system->Init();
    EXPECT_TRUE(system->IsInitialize());
    ASSERT_TRUE(system->parser);
    EXPECT_EQ(system->parser->Scheme().commentPrefix, "#");
    EXPECT_EQ(system->parser->Scheme().sectionStart, "{");
    EXPECT_EQ(system->parser->Scheme().sectionEnd, "}");
    ASSERT_TRUE(system->levelCollection);
    // A copy is sorted, which leaves the system's own shuffled order untouched. Comparing with 0
    // to 9 proves that no number was lost or doubled by the shuffle.
    std::array<int, 10> bag = system->randomNumbers;
    std::sort(bag.begin(), bag.end());
    EXPECT_EQ(bag, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "shuffled, not changed";
    // Holding the first collection lets the pointer comparison show that a second Init() neither
    // reloads nor replaces it.
    auto collection = system->levelCollection;
    system->Init();
    EXPECT_EQ(system->levelCollection, collection);
}

TEST_F(GameSystemTest, ConfigurationAppliesUntilTheFacadeHasLoaded) {
    GameSystem* system = GameSystem::Instance();
    GameApplication* app = Facade();
    // The handler is bound before Load(), because the configuration arrives while the facade is
    // loading and would otherwise pass unheard.
    app->OnGameConfigLoaded +=
        Quillo::Delegate<const std::string&>::Bind(system, &GameSystem::OnGameConfigLoaded);
    app->Load({});
    Frames(3);
    ASSERT_TRUE(app->HasLoaded());
    EXPECT_EQ(system->RateLevel, 9);
    EXPECT_EQ(system->pushNotificationMinLevel, 3);
    EXPECT_TRUE(system->showXpromo);
    EXPECT_EQ(system->discordLink, "https://discord.example.com/configured");
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "GAME CONFIG LOADED"));

    // Both keys are well formed and differ from the current values, so if either came through, one
    // of the next two checks would fail.
    system->OnGameConfigLoaded(R"({"rateLevel": 1, "discordLink": "https://late"})");
    EXPECT_EQ(system->RateLevel, 9) << "ignored whole once the facade has loaded";
    EXPECT_EQ(system->discordLink, "https://discord.example.com/configured");
}

TEST_F(GameSystemTest, ConfigurationTextsThatChangeNothingOrOnlySomeValues) {
    GameSystem* system = GameSystem::Instance();
    // No facade exists in this test, so the rule that shuts out late configuration does not apply
    // and repeated texts can be fed in directly.
    system->OnGameConfigLoaded(R"({"discordLink": "https://first"})");
    system->OnGameConfigLoaded(R"({"rateLevel": 4, "discordLink": ""})");
    EXPECT_EQ(system->discordLink, "https://first") << "an empty link keeps the one before";
    EXPECT_EQ(system->RateLevel, 4);
    system->OnGameConfigLoaded(R"({"rateLevel": 6})");
    EXPECT_EQ(system->pushNotificationMinLevel, 5) << "absent keys take the record's defaults";

    // None of these texts holds an object, so nothing is applied: RateLevel stays 6. An object
    // that merely lacks the key would have set it to the default of 5 instead.
    for (const char* nothing : {"", "  ", "null", "[1, 2]"}) {
        system->OnGameConfigLoaded(nothing);
        EXPECT_EQ(system->RateLevel, 6) << nothing;
    }
    // A text cut off before its closing brace throws to the caller, and it must do so before any
    // value is assigned: the 2 it carries never reaches RateLevel.
    EXPECT_THROW(system->OnGameConfigLoaded("{\"rateLevel\": 2"), nlohmann::json::parse_error);
    EXPECT_EQ(system->RateLevel, 6);

    // "Ignored" means the record's default is used, not the earlier value: RateLevel goes from 6
    // to 5. The valid key in the same text is still applied.
    system->OnGameConfigLoaded(R"({"rateLevel": "ten", "showXpromo": true})");
    EXPECT_EQ(system->RateLevel, 5) << "a value of the wrong kind is ignored";
    EXPECT_TRUE(system->showXpromo);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "'rateLevel' should be a whole number"));
}

TEST_F(GameSystemTest, SameLevelCompletedTwiceEndsItOnceAndTracksTheRepeat) {
    GameSystem* system = GameSystem::Instance();
    Facade();
    engine::SceneObject::Create("Tracking")->AddComponent<Quillo::TrackingManager>();
    // Discards whatever creating the two services recorded, so the counts below belong to the
    // completions alone.
    TakeTrace();
    system->CompletedLevel();
    // NextLevel() is not called in between, so this completes the same level again. Together the
    // two calls must give one EndLevel, one TrackLevelEnd and a count of 1.
    system->CompletedLevel();
    EXPECT_EQ(system->CompletedCount(), 1);
    auto calls = TakeServiceCalls();
    EXPECT_EQ(Count(calls, "EndLevel"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "TrackingManager.TrackLevelEnd"), 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Important, "===Completed Level: Meadow", "[Quillo]"));
}

TEST_F(GameSystemTest, PushNotificationsFromTheFifthDistinctCompletionOn) {
    GameSystem* system = GameSystem::Instance();
    GameApplication* app = Facade();
    std::vector<int> registeredAfter;
    // Completions 1 to 5 finish levels one to five. The advance is skipped after 5, so completion
    // 6 is level five again, 7 is level six and 8 is level seven: eight completions, seven
    // distinct. The advance after the eighth wraps round to the first level.
    for (int completion = 1; completion <= 8; ++completion) {
        TakeTrace();
        system->CompletedLevel();
        // Asks for exactly one registration: a doubled one would drop that completion from the
        // list and fail the comparison. The repeat at 6 still registers, since the count of 5 is
        // already reached.
        if (Count(TakeServiceCalls(), "RegisterPN") == 1) registeredAfter.push_back(completion);
        if (completion != 5) system->NextLevel();  // the sixth completion repeats the fifth level
    }
    EXPECT_EQ(system->CompletedCount(), 7);
    EXPECT_EQ(registeredAfter, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(app->GetLevelName(), "Meadow") << "the list started over after its seventh level";
}

TEST_F(GameSystemTest, WithoutAFacadeLevelQueriesFallBack) {
    GameSystem* system = GameSystem::Instance();
    // The level name falls back to the active scene, so a scene with a known name has to be active
    // first.
    engine::SceneManager::Get().SetActiveScene(engine::SceneManager::Get().CreateScene("Desert"));
    EXPECT_EQ(system->GetLevelNumber(), 0);
    EXPECT_FALSE(system->IsCheatActive());
    EXPECT_EQ(system->GetLevelName(), "Desert");
    EXPECT_TRUE(system->NextLevel());
    system->CompletedLevel();
    EXPECT_EQ(system->CompletedCount(), 0);

    // The system picks up a facade that appears later without another Init(); the same queries now
    // answer from it.
    GameApplication* app = Facade();
    EXPECT_EQ(system->GetLevelName(), "Meadow");
    EXPECT_EQ(system->GetLevelNumber(), 1);
    app->settings.levelList = false;
    EXPECT_EQ(system->GetLevelName(), "Desert") << "without a level list: the active scene";
    app->EnableDebugMode();
    EXPECT_TRUE(system->IsCheatActive());
}

// Independent draws at 30% would miss an exact three now and then. Exactly three wins in three
// consecutive groups means the results are dealt from sets of ten, and that the dealing carries on
// after the first set is used up. The groups line up because no draw is made before the loop.
TEST_F(GameSystemTest, SuperMultiplierWinsThreeTimesInEveryTen) {
    GameSystem* system = GameSystem::Instance();
    system->Init();
    for (int group = 0; group < 3; ++group) {
        int wins = 0;
        for (int draw = 0; draw < 10; ++draw) {
            wins += system->HasSuperMultiplier();
        }
        EXPECT_EQ(wins, 3) << "group " << group;
    }
}

TEST_F(GameSystemTest, NextDailyTimeIsNoonTomorrow) {
    struct Case {
        engine::DateTime now;
        engine::DateTime next;
        int64_t spanSeconds;  // whole seconds of the span
    };
    using engine::DateTime;
    // The first case keeps the 250 ms in the result, so the span is 30 s to midnight plus 12 h, or
    // 43230 s. The second starts at noon and must give a full day, not zero, across the year's
    // end. The third lands on a leap day: 36 h less the one second already gone, 129599 s.
    const Case cases[] = {
        {DateTime::FromCivil(2026, 3, 9, 23, 59, 30, 250), DateTime::FromCivil(2026, 3, 10, 12, 0, 0, 250),
         12 * 3600 + 30},
        {DateTime::FromCivil(2026, 12, 31, 12, 0, 0), DateTime::FromCivil(2027, 1, 1, 12, 0, 0), 24 * 3600},
        {DateTime::FromCivil(2028, 2, 28, 0, 0, 1), DateTime::FromCivil(2028, 2, 29, 12, 0, 0),
         36 * 3600 - 1},
    };
    for (const Case& c : cases) {
        engine::Clock::SetSimulated(c.now);
        EXPECT_EQ(GameSystem::GetNextDailyTime().ToString(), c.next.ToString()) << c.now.ToString();
        EXPECT_EQ(GameSystem::GetNextDailyTimeSpan(), std::chrono::seconds(c.spanSeconds))
            << c.now.ToString();
    }
}

// The first eight digest bytes, d4 1d 8c d9 8f 00 b2 04, are read lowest byte first and become
// 0x04b2008fd98c1dd4, the first member. The other eight form the second member, which is the high
// half in comparisons.
TEST_F(GameSystemTest, HashIsTheDigestInLittleEndianHalves) {
    GameSystem* system = GameSystem::Instance();
    // MD5("") = d41d8cd98f00b204e9800998ecf8427e, MD5("abc") = 900150983cd24fb0d6963f7d28e17f72.
    EXPECT_EQ(system->GetHash(""), (DataHash{0x04b2008fd98c1dd4ULL, 0x7e42f8ec980980e9ULL}));
    EXPECT_EQ(system->GetHash("abc"), (DataHash{0xb04fd23c98500190ULL, 0x727fe1287d3f96d6ULL}));
    EXPECT_EQ(system->GetHash("abc"), system->GetHash("abc")) << "the hasher starts afresh each time";

    // The members are low, then high: small has the larger low half but the smaller high half, and
    // so ranks below big. The high half of top has its highest bit set, so a signed comparison
    // would wrongly place it below big.
    DataHash small{5, 1}, big{1, 2}, top{0, 0x8000000000000000ULL};
    EXPECT_EQ(small.CompareTo(big), -1) << "high decides first";
    EXPECT_EQ(big.CompareTo(small), 1);
    EXPECT_EQ(big.CompareTo(top), -1) << "compared as unsigned";
    EXPECT_EQ((DataHash{2, 1}).CompareTo(DataHash{3, 1}), -1);
    EXPECT_EQ(small.CompareTo(small), 0);
}

TEST_F(GameSystemTest, HapticsReachThePlatformAndButtonsPlayTheirSound) {
    GameSystem::TriggerHaptic(Quillo::UIFeedbackType::Success);
    EXPECT_TRUE(TakeTrace("haptic").empty()) << "no platform installed: nothing";
    GameApplication::SetPlatformImplementation(std::make_shared<Quillo::GameApplicationDesktop>());
    GameSystem::TriggerHaptic(Quillo::UIFeedbackType::Success);
    auto first = TakeTrace("haptic");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["type"], "Success");

    auto* sound = engine::SceneObject::Create("Sound")->AddComponent<SoundSystem>();
    sound->SFXPlayerPreb = std::make_shared<engine::Template>(
        engine::Json::parse(
            R"({"name": "SFX", "components": [{"type": "AudioSource", "playOnAwake": false}]})"),
        "test");
    // Fills the slot of every sound id with the same 10 ms mono clip (480 samples at 48000 Hz), so
    // the id asked for below has something to play.
    sound->clips.assign(SOUND_ID_COUNT,
                        engine::AudioClip::Create("tick", std::vector<float>(480, 0.1f), 1, 48000));
    // Empties the trace again, so one button press must account for exactly one haptic and one
    // sound.
    TakeTrace();
    GameSystem::Instance()->TriggerButtonPressedSFX(SoundIDs::UI_ACCEPT);
    auto events = TakeTrace();
    auto haptics = OfKind(events, "haptic");
    auto sounds = OfKind(events, "sound");
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(haptics[0]["type"], "Selection");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["id"], "UI_ACCEPT");
    EXPECT_EQ(sounds[0]["channel"], "SFX");
}

// Writes through one class and reads through the other, once in each direction. A key used by both
// therefore names the same stored value, and new keys must be unique across the two.
TEST_F(GameSystemTest, BothOfflineDataClassesShareOneKeySpace) {
    GeneralGame::OfflineData::SetBool("shared", true);
    EXPECT_TRUE(Quillo::OfflineData::GetBool("shared"));
    Quillo::OfflineData::SetString("name", "drizzle");
    EXPECT_EQ(GeneralGame::OfflineData::GetString("name"), "drizzle");
}

}  // namespace
}  // namespace game_test
