/*
 * Answers the game's service calls from local data: settings read at creation, a game
 * configuration file, a level list and test adverts. Load starts a routine that builds the level
 * list, applies the configuration and passes it to the game, then marks loading as done. Values
 * from the configuration are kept apart from the settings and win over them. Progress and
 * EnsureAdverts combine the two when called, so level and advert calls also work before loading
 * has finished, though with the settings' values.
 */
#include "game/platform/game_application.h"

#include <exception>
#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/data_loader.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/platform/game_config_base.h"
#include "game/platform/logger.h"
#include "game/platform/offline_data.h"
#include "game/platform/service_trace.h"
#include "game/platform/tracking_manager.h"

namespace Quillo {

namespace {

constexpr const char* CALL = "GameApplication.";

// Prefixes the operation with the class name, so "Load" is traced as "GameApplication.Load".
void Trace(const char* operation, const nlohmann::json& fields = nlohmann::json::object()) {
    TraceServiceCall(std::string(CALL) + operation, fields);
}

// Without a TrackingManager the event is dropped, so level calls work in a scene that has none.
void RecordAnalytics(const std::string& event, const nlohmann::json& fields) {
    if (TrackingManager* tracking = TrackingManager::Instance()) tracking->Record(event, fields);
}

bool IsHeadlessRun() {
    return engine::Engine::Get().Config().headless;
}

}  // namespace

void GameApplication::AwakeSingleton() {
    // Replaces the settings as a whole, so changes to them must come after this point.
    settings = ServiceSettings::Load(engine::Engine::Get().Config().assetsDir / ServiceSettings::FILE);
}

void GameApplication::OnDestroy() {
    adverts.Abandon();
}

// The implementation is static: it can be installed before any GameApplication exists and outlives
// each of them. Passing null removes it.
void GameApplication::SetPlatformImplementation(std::shared_ptr<GameApplicationImpl> implementation) {
    platformImpl = std::move(implementation);
}

void GameApplication::SetConfigFileOverride(std::filesystem::path file) {
    configFileOverride = std::move(file);
}

std::filesystem::path GameApplication::ConfigFilePath() const {
    // An override is used just as given, not joined to the assets folder as the settings' file
    // name is.
    if (!configFileOverride.empty()) return configFileOverride;
    return engine::Engine::Get().Config().assetsDir / settings.configFile;
}

void GameApplication::Update() {
    // Unscaled time keeps adverts running while the game's time scale is zero.
    adverts.Tick(engine::Time::UnscaledDeltaTime());
}

void GameApplication::Load(const GameApplicationLoadingConfig& config) {
    Trace("Load", {{"ForceOfflineData", config.ForceOfflineData},
                   {"SetupAdsAtStart", config.SetupAdsAtStart},
                   {"ShowBannerAfterLoad", config.ShowBannerAfterLoad},
                   {"ShowATTPopup", config.ShowATTPopup}});
    // The flag is never cleared, so one object loads once. A repeated call is still traced, but
    // its config is ignored.
    if (loadStarted) {
        Logger::Warning("GameApplication.Load called again; the first loading goes on");
        return;
    }
    loadStarted = true;
    StartRoutine(Loading(config));
}

engine::Routine GameApplication::Loading(GameApplicationLoadingConfig config) {
    // Offline there is nothing to fetch; the frames keep the order a remote load would have.
    co_await engine::WaitFrame{};
    // Called for its side effect: it builds the list before the configuration arrives. If the
    // configuration brings its own levels, a later Progress call builds the list again.
    Progress();
    co_await engine::WaitFrame{};
    DeliverGameConfig();
    co_await engine::WaitFrame{};
    // Comes after the configuration is delivered, so that an interstitial cooldown given there
    // already counts in this setup.
    if (config.SetupAdsAtStart) EnsureAdverts();
    if (config.ShowATTPopup) RequestAuthorizationTracking();
    if (config.ShowBannerAfterLoad) Logger::Info("Banner adverts are not offered offline");
    // Reached even when the configuration file was unreadable or refused, since DeliverGameConfig
    // logs those errors and returns; the game is not left waiting on HasLoaded.
    loaded = true;
    Trace("Loaded", {{"levels", Progress().Levels()}});
}

// Reads and parses the file, takes the facade's own keys from it, then raises OnGameConfigLoaded.
// If the file cannot be opened or parsed, the event is not raised at all, so a game must not wait
// for it as the sign that loading is over.
void GameApplication::DeliverGameConfig() {
    const std::filesystem::path file = ConfigFilePath();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Logger::Error(file.string() + ": the game configuration cannot be read; the game keeps its defaults");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json config;
    try {
        config = engine::DataLoader::ParseText(text.str(), file.string());
    } catch (const std::exception& e) {
        Logger::Error(std::string(e.what()) + "; the game keeps its defaults");
        return;
    }
    // Done before the event, so a handler that asks for the level list or the debug code already
    // gets the configured values. They stay in force even if a handler then refuses the
    // configuration.
    ApplyServiceKeys(config, file.string());
    // Handlers get plain JSON, whatever comments the file holds.
    const std::string json = config.dump();
    Trace("OnGameConfigLoaded", {{"file", file.string()}});
    try {
        // A handler that throws ends this raise, so handlers subscribed after it are not called;
        // the error is logged and loading goes on.
        OnGameConfigLoaded.Invoke(json);
    } catch (const std::exception& e) {
        Logger::Error("The game configuration from " + file.string() + " was refused: " + e.what());
    }
}

// Each key overrides its setting only when present. JSON that is not an object changes nothing
// here, yet is still passed on to the handlers.
void GameApplication::ApplyServiceKeys(const nlohmann::json& config, const std::string& source) {
    if (!config.is_object()) {
        Logger::Warning(source + ": the game configuration is not a JSON object");
        return;
    }
    GameConfigBase base;
    base.ReadBase(ConfigFields(config, source));
    if (!base.debugCode.empty()) configDebugCode = base.debugCode;
    // An empty list counts as absent and leaves the settings' levels in use. Clearing levelsBuilt
    // makes the next Progress call hand over the new names.
    if (base.levelsData && !base.levelsData->empty()) {
        configLevels = base.levelsData;
        levelsBuilt = false;
    }
    if (base.adsFrequencyDef) configCooldown = base.adsFrequencyDef->interstitialCooldownSeconds;
}

bool GameApplication::HasLoaded() {
    Trace("HasLoaded", {{"result", loaded}});
    return loaded;
}

std::string GameApplication::GetVersion() {
    Trace("GetVersion", {{"result", SDK_VERSION}});
    return SDK_VERSION;
}

// Gives access to the level progress, filling its list on first use. The configuration's levels
// come first, then the settings', then the level collection's names. With two levels in the
// settings and five in the configuration, a call before delivery sets the two and the first call
// after it sets the five. Code in this class should go through here, as the progress field may not
// be filled yet.
LevelProgress& GameApplication::Progress() {
    if (levelsBuilt) return progress;
    levelsBuilt = true;
    if (configLevels) {
        progress.SetLevels(*configLevels);
    } else if (!settings.levels.empty()) {
        progress.SetLevels(settings.levels);
    } else {
        progress.SetLevels(LevelCollectionNames());
    }
    return progress;
}

std::optional<std::vector<std::string>> GameApplication::GetLevelList() {
    std::optional<std::vector<std::string>> list;
    if (settings.levelList) list = Progress().Levels();
    // A list that is turned off is traced as null, which tells it apart from an empty one.
    Trace("GetLevelList", {{"result", list ? nlohmann::json(*list) : nlohmann::json()}});
    return list;
}

std::string GameApplication::GetLevelName() {
    std::string name = Progress().CurrentName();
    Trace("GetLevelName", {{"result", name}});
    return name;
}

int GameApplication::GetLevelIndex() {
    int number = Progress().Number();
    Trace("GetLevelIndex", {{"result", number}});
    return number;
}

// Only reports the start to the trace and analytics; the current level is moved by NextLevel and
// ResetLevel.
void GameApplication::StartLevel() {
    Trace("StartLevel", {{"level", Progress().Number()}, {"name", Progress().CurrentName()}});
    RecordAnalytics("level_start", {{"level", Progress().Number()}, {"name", Progress().CurrentName()}});
}

// Does not advance the level. It must run before NextLevel, or the event would carry the following
// level's number and name.
void GameApplication::EndLevel() {
    Trace("EndLevel", {{"level", Progress().Number()}, {"name", Progress().CurrentName()}});
    RecordAnalytics("level_complete", {{"level", Progress().Number()}, {"name", Progress().CurrentName()}});
}

bool GameApplication::NextLevel() {
    bool advanced = Progress().Next();
    // Written after the move, so the level and name are those the game goes to.
    Trace("NextLevel",
          {{"result", advanced}, {"level", Progress().Number()}, {"name", Progress().CurrentName()}});
    return advanced;
}

void GameApplication::ResetLevel() {
    Progress().Reset();
    Trace("ResetLevel", {{"level", Progress().Number()}, {"name", Progress().CurrentName()}});
}

void GameApplication::RegisterPN() {
    Trace("RegisterPN");
    // The stored flag limits the log message to the first registration, while each call is traced.
    if (OfflineData::GetBool(PN_REGISTERED_KEY)) return;
    OfflineData::SetBool(PN_REGISTERED_KEY, true);
    Logger::Info("Push notifications registered (offline: nothing is sent)");
}

void GameApplication::EnsureAdverts() {
    // Configured on every use, so settings changed after creation take effect.
    AdvertTimings timings = settings.Timings(IsHeadlessRun());
    // The configured cooldown replaces the settings' one: with 30 in the settings and 60 in the
    // configuration, 60 is used.
    if (configCooldown) timings.interstitialCooldownSeconds = *configCooldown;
    adverts.Configure(settings.adverts, timings);
    adverts.Setup();
}

bool GameApplication::IsRewardedVideoReady() {
    EnsureAdverts();
    bool ready = adverts.IsRewardedReady();
    Trace("IsRewardedVideoReady", {{"result", ready}});
    return ready;
}

void GameApplication::ShowRewardedVideo(Delegate<bool> rewardedCallback, Delegate<> closedCallback) {
    EnsureAdverts();
    // Readiness is traced before showing, as the state the request met.
    Trace("ShowRewardedVideo", {{"ready", adverts.IsRewardedReady()}});
    adverts.ShowRewarded(std::move(rewardedCallback), std::move(closedCallback));
}

void GameApplication::RegisterRewardedLoadedCallback(Delegate<> callback) {
    Trace("RegisterRewardedLoadedCallback");
    adverts.RewardedLoaded += std::move(callback);
}

void GameApplication::UnregisterRewardedLoadedCallback(const Delegate<>& callback) {
    Trace("UnregisterRewardedLoadedCallback");
    // Removal needs an equal delegate: one bound to the same target and method, or a copy of the
    // one added. A lambda wrapped anew gets a new identity and matches nothing.
    adverts.RewardedLoaded -= callback;
}

void GameApplication::ShowInterstitial(Delegate<> callbackClosed) {
    EnsureAdverts();
    Trace("ShowInterstitial");
    adverts.ShowInterstitial(std::move(callbackClosed));
}

bool GameApplication::IsDebugMode() {
    // Either source is enough, so EnableDebugMode cannot be undone by turning the setting off.
    bool on = debugEnabled || settings.debugMode;
    Trace("IsDebugMode", {{"result", on}});
    return on;
}

std::string GameApplication::GetDebugCode() {
    // The word itself stays out of the trace.
    Trace("GetDebugCode");
    // Before the configuration is delivered, or when it has no code, the settings' code applies.
    return configDebugCode.empty() ? settings.debugCode : configDebugCode;
}

void GameApplication::EnableDebugMode() {
    Trace("EnableDebugMode");
    if (!debugEnabled) Logger::Important("Debug mode enabled");
    debugEnabled = true;
}

void GameApplication::RequestAuthorizationTracking() {
    Trace("RequestAuthorizationTracking");
    if (platformImpl) platformImpl->RequestAuthorizationTracking();
    // Records that the request was made, not how it was answered, and does so even with no
    // platform implementation installed.
    OfflineData::SetBool(ATT_REQUESTED_KEY, true);
}

GameInfo GameApplication::GetGameInfo() {
    GameInfo info{engine::Application::Version(), settings.buildNumber};
    Trace("GetGameInfo", {{"buildVersion", info.buildVersion}, {"buildNumber", info.buildNumber}});
    return info;
}

}  // namespace Quillo
