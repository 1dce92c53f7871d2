/*
 * Exercises the application component through loading, level choice, adverts, debug settings and
 * the trace of calls. Load only starts the work and frames finish it, so tests subscribe and
 * change what loading depends on first, and then step frames. Level progress is kept in stored
 * data and outlives the component, while advert timing can still be changed after loading. Log
 * lines and the trace are the evidence for effects that return nothing.
 */
#include "game/platform/game_application.h"

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "game/core/core_types.h"
#include "game/platform/game_application_desktop.h"
#include "game/platform/offline_data.h"
#include "game/platform/quillo_boot.h"
#include "game_test_support.h"

namespace game_test {
namespace {

using Quillo::Delegate;
using Quillo::GameApplication;
using Quillo::LevelProgress;

class GameApplicationTest : public GameTest {
protected:
    GameApplicationTest() { GeneralGame::RegisterCoreTypes(); }

    GameApplication* MakeFacade() {
        return engine::SceneObject::Create("Quillo")->AddComponent<GameApplication>();
    }
    // A facade that has loaded, and the configuration texts it delivered.
    GameApplication* LoadedFacade() {
        GameApplication* app = MakeFacade();
        // Subscribed before Load, since the text is delivered once, on the second frame.
        app->OnGameConfigLoaded += [this](const std::string& text) { configs.push_back(text); };
        app->Load({});
        Frames(3);
        return app;
    }
    std::string Config(const char* file) { return std::string(DRIZZLE_TEST_DATA_DIR) + "/settings/" + file; }

    std::vector<std::string> configs;
};

TEST_F(GameApplicationTest, LoadsOverThreeFramesDeliveringTheConfigurationOnTheSecond) {
    GameApplication* app = MakeFacade();
    app->OnGameConfigLoaded += [this](const std::string& text) { configs.push_back(text); };
    app->Load({});
    Frames(1);
    EXPECT_TRUE(configs.empty());
    Frames(1);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_FALSE(app->HasLoaded());
    Frames(1);
    EXPECT_TRUE(app->HasLoaded());
    // The parser rejects comments by default, so parsing at all shows they were stripped.
    nlohmann::json config = nlohmann::json::parse(configs[0]);
    EXPECT_EQ(config["rateLevel"], 7) << "plain JSON, the file's comments left out";
    EXPECT_EQ(app->GetDebugCode(), "DRIP") << "the configuration's own key replaces the setting";

    // Three frames would be enough for a second delivery if the call were not ignored.
    app->Load({});
    Frames(3);
    EXPECT_EQ(configs.size(), 1u) << "loading happens once";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Load called again"));
}

TEST_F(GameApplicationTest, BadConfigurationIsReportedAndLoadingGoesOn) {
    struct Case {
        std::string file;
        const char* reported;
    };
    const Case cases[] = {
        {Config("broken_config.json"), "broken_config.json"},
        {Config("no_such_config.json"), "no_such_config.json: the game configuration cannot be read"},
    };
    for (const Case& c : cases) {
        configs.clear();
        log.lines.clear();
        // The facade of the previous case must go before a new one takes its name; the first pass
        // finds none.
        engine::SceneObject::DestroyImmediate(engine::SceneObject::Find("Quillo"));
        GameApplication::SetConfigFileOverride(c.file);
        GameApplication* app = LoadedFacade();
        EXPECT_TRUE(app->HasLoaded()) << c.file;
        EXPECT_TRUE(configs.empty()) << c.file;
        EXPECT_TRUE(Logged(engine::LogLevel::Error, c.reported)) << c.file;
    }
}

TEST_F(GameApplicationTest, HandlerThatRefusesTheConfigurationDoesNotStopLoading) {
    GameApplication* app = MakeFacade();
    // The exception is caught during delivery and becomes an error line carrying its text.
    app->OnGameConfigLoaded += [](const std::string&) { throw std::runtime_error("parse error"); };
    app->Load({});
    Frames(3);
    EXPECT_TRUE(app->HasLoaded());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "was refused: parse error"));
}

TEST_F(GameApplicationTest, LevelListIsTheCollectionInOrderAndTheNumberKeepsCounting) {
    GameApplication* app = LoadedFacade();
    auto list = app->GetLevelList();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<std::string>{"Meadow", "Desert", "Glacier"})) << "each name once";
    EXPECT_EQ(app->GetLevelName(), "Meadow");
    EXPECT_EQ(app->GetLevelIndex(), 1);
    // The number goes 1, 2, 3 with the two steps; the refused step leaves it at 3, the reset makes
    // it 4 and the later step 5. The list position instead goes back to the start on reset.
    EXPECT_TRUE(app->NextLevel());
    EXPECT_TRUE(app->NextLevel());
    EXPECT_EQ(app->GetLevelName(), "Glacier");
    EXPECT_FALSE(app->NextLevel()) << "the end of the list";
    EXPECT_EQ(app->GetLevelName(), "Glacier");
    app->ResetLevel();
    EXPECT_EQ(app->GetLevelName(), "Meadow");
    EXPECT_EQ(app->GetLevelIndex(), 4) << "the fourth level played, whatever the list position";

    // The next run starts where this one left off.
    app->NextLevel();
    // Only stored progress is left after this; the next facade must find name and number there,
    // without a Load.
    engine::SceneObject::DestroyImmediate(&app->GetSceneObject());
    GameApplication* next = MakeFacade();
    EXPECT_EQ(next->GetLevelName(), "Desert");
    EXPECT_EQ(next->GetLevelIndex(), 5);
}

TEST_F(GameApplicationTest, LevelOrderFromSettingsOrConfigurationAndTheListSwitch) {
    GameApplication* app = MakeFacade();
    // No Load has run, so the settings alone decide the order here; further down a configuration
    // brings its own.
    app->settings.levels = {"Desert", "Oasis"};
    EXPECT_EQ(app->GetLevelName(), "Desert");
    app->settings.levelList = false;
    EXPECT_FALSE(app->GetLevelList()) << "the list can be turned off";
    EXPECT_EQ(app->GetLevelName(), "Desert") << "a current level all the same";

    engine::SceneObject::DestroyImmediate(&app->GetSceneObject());
    GameApplication::SetConfigFileOverride(Config("levels_config.json"));
    app = LoadedFacade();
    EXPECT_EQ(*app->GetLevelList(), (std::vector<std::string>{"Desert", "Meadow"}));

    // Writes the stored position directly, past the end of a list of two names, as a shortened
    // list would leave it.
    Quillo::OfflineData::SetInt(LevelProgress::POSITION_KEY, 9);
    EXPECT_EQ(app->GetLevelName(), "Desert") << "a position the list no longer reaches is the first level";
}

TEST_F(GameApplicationTest, ZeroLengthInterstitialClosesOnItsOwnAndCallsBackOnce) {
    GameApplication* app = LoadedFacade();
    int closed = 0;
    // The callback must not run inside the call itself, even at zero length; the next frame closes
    // the advert.
    app->ShowInterstitial([&closed] { ++closed; });
    EXPECT_EQ(closed, 0) << "an advert shows first";
    EXPECT_NE(engine::SceneObject::Find("TestAdvert"), nullptr);
    Frames(1);
    EXPECT_EQ(closed, 1);
    Frames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine::SceneObject::Find("TestAdvert"), nullptr);
    auto adverts = TakeTrace("advert");
    ASSERT_EQ(adverts.size(), 2u);
    EXPECT_EQ(adverts[0]["state"], "shown");
    EXPECT_EQ(adverts[1]["state"], "closed");
}

TEST_F(GameApplicationTest, InterstitialClosesOnlyAfterItsCountdown) {
    GameApplication* app = LoadedFacade();
    app->settings.headless.advertSeconds = 0.5f;
    int closed = 0;
    app->ShowInterstitial([&closed] { ++closed; });
    // At sixty frames a second, half a second is 30 frames: after 2 the close is refused, and
    // after 32 the countdown is over but the advert stays until Close.
    Frames(2);
    auto* placard = engine::SceneObject::Find("TestAdvert")->GetComponent<Quillo::AdvertPlacard>();
    placard->Close();
    EXPECT_EQ(closed, 0) << "the close control waits for the countdown";
    Frames(30);
    EXPECT_TRUE(placard->CountdownDone());
    EXPECT_EQ(closed, 0) << "a countdown that ran out waits for the close control";
    placard->Close();
    EXPECT_EQ(closed, 1);

    int second = 0;
    // The first advert has only just closed, so ten seconds cannot have passed.
    app->settings.headless.interstitialCooldownSeconds = 10.0f;
    app->ShowInterstitial([&second] { ++second; });
    EXPECT_EQ(second, 1) << "within the cooldown none is shown and the callback runs at once";
}

TEST_F(GameApplicationTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    GameApplication* app = LoadedFacade();
    app->settings.headless.advertSeconds = 0.5f;
    // About 15 frames at sixty a second, so the 20 run below are enough to load the next video,
    // and 32 outlast the 30 of the advert itself.
    app->settings.headless.rewardedLoadSeconds = 0.25f;
    Frames(1);
    ASSERT_TRUE(app->IsRewardedVideoReady());

    std::vector<bool> results;
    auto record = [&results](bool success) { results.push_back(success); };
    app->ShowRewardedVideo(record);
    EXPECT_FALSE(app->IsRewardedVideoReady()) << "used up while it shows";
    // This request gets its false while the first advert stays up with its own result still open;
    // that result comes second in the list.
    app->ShowRewardedVideo(record);
    EXPECT_EQ(results, (std::vector<bool>{false})) << "a second one at once fails at once";
    Frames(5);
    engine::SceneObject::Find("TestAdvert")->GetComponent<Quillo::AdvertPlacard>()->Close();
    EXPECT_EQ(results, (std::vector<bool>{false, false})) << "closed early: no reward";

    int loaded = 0;
    struct Listener {
        int* count;
        void OnLoaded() { ++*count; }
    } listener{&loaded};
    // A member delegate, not a lambda, because an equal one can be built again below to
    // unregister.
    app->RegisterRewardedLoadedCallback(Delegate<>::Bind(&listener, &Listener::OnLoaded));
    Frames(20);
    EXPECT_EQ(loaded, 1) << "ready again after its load time";
    app->UnregisterRewardedLoadedCallback(Delegate<>::Bind(&listener, &Listener::OnLoaded));

    app->ShowRewardedVideo(record);
    Frames(32);
    engine::SceneObject::Find("TestAdvert")->GetComponent<Quillo::AdvertPlacard>()->Close();
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    // Long enough for another load, which would raise the count to 2 if the callback were still
    // registered.
    Frames(20);
    EXPECT_EQ(loaded, 1) << "unregistered by the same target and method";
}

TEST_F(GameApplicationTest, AdvertsOffShowNothing) {
    GameApplication* app = MakeFacade();
    app->settings.adverts = Quillo::AdvertMode::NONE;
    app->Load({});
    Frames(10);
    int closed = 0;
    // With no advert to wait for, the callback runs within the call, so a game waiting for the
    // close goes on.
    app->ShowInterstitial([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(app->IsRewardedVideoReady());
    // Starts true so that false can only come from the callback.
    bool rewarded = true;
    app->ShowRewardedVideo([&rewarded](bool success) { rewarded = success; });
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(engine::SceneObject::Find("TestAdvert"), nullptr);
}

TEST_F(GameApplicationTest, DebugModeAndGameInfoComeFromTheSettings) {
    GameApplication* app = MakeFacade();
    EXPECT_FALSE(app->IsDebugMode());
    // No configuration has been loaded, so the code is the one from the settings.
    EXPECT_EQ(app->GetDebugCode(), "SOS");
    app->EnableDebugMode();
    // Called twice to show that it switches on and does not toggle.
    app->EnableDebugMode();
    EXPECT_TRUE(app->IsDebugMode());
    app->settings.debugMode = true;
    EXPECT_TRUE(app->IsDebugMode());
    Quillo::GameInfo info = app->GetGameInfo();
    EXPECT_EQ(info.buildVersion, engine::Application::Version());
    EXPECT_EQ(info.buildNumber, "42");
}

TEST_F(GameApplicationTest, EveryCallIsTracedWithItsArguments) {
    GameApplication* app = LoadedFacade();
    // Taking the trace empties it, so what loading recorded is gone. The two entries expected
    // below also mean that NextLevel adds none beyond its own.
    TakeTrace();
    app->NextLevel();
    app->GetDebugCode();
    auto calls = TakeTrace("service");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["call"], "GameApplication.NextLevel");
    EXPECT_EQ(calls[0]["result"], true);
    EXPECT_EQ(calls[0]["name"], "Desert");
    EXPECT_EQ(calls[1]["call"], "GameApplication.GetDebugCode");
    EXPECT_FALSE(calls[1].contains("result")) << "the code word stays out of the trace";
}

TEST_F(GameApplicationTest, BootComponentInstallsThePlatformAndStartsLoading) {
    // Off beforehand, so finding it on shows that adding the components switched it on.
    Quillo::Logger::EnableLog = false;
    engine::SceneObject* object = engine::SceneObject::Create("Quillo");
    auto* app = object->AddComponent<GameApplication>();
    auto* boot = object->AddComponent<Quillo::QuilloBoot>();
    // Set after the component was added, yet the Load entry carries it, so loading starts on a
    // later frame. The four frames below leave room for that on top of the three that Load takes.
    boot->showATTPopup = false;
    EXPECT_TRUE(Quillo::Logger::EnableLog);
    ASSERT_NE(dynamic_cast<Quillo::GameApplicationDesktop*>(GameApplication::PlatformImplementation()),
              nullptr);
    Frames(4);
    EXPECT_TRUE(app->HasLoaded());
    auto calls = TakeTrace("service");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0]["call"], "GameApplication.Load");
    EXPECT_EQ(calls[0]["ShowATTPopup"], false);
    // With the popup off, no request is recorded as made.
    EXPECT_FALSE(Quillo::OfflineData::ContainsKey(GameApplication::ATT_REQUESTED_KEY));

    GameApplication::PlatformImplementation()->GenerateHapticFeedback(Quillo::UIFeedbackType::ImpactHeavy);
    auto haptics = TakeTrace("haptic");
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(haptics[0]["type"], "ImpactHeavy");
}

}  // namespace
}  // namespace game_test
