// The service facade: level bookkeeping, remote configuration, adverts, debug mode and the
// platform implementation, all offline.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/platform/delegate.h"
#include "game/platform/game_application_impl.h"
#include "game/platform/game_application_loading_config.h"
#include "game/platform/game_info.h"
#include "game/platform/level_progress.h"
#include "game/platform/service_settings.h"
#include "game/platform/singletons.h"
#include "game/platform/test_adverts.h"

namespace Quillo {

// Loading runs over the three frames after Load: the level list is built on the first, the game
// configuration is delivered through OnGameConfigLoaded on the second, and HasLoaded() turns true
// on the third. Every operation writes a `service` trace event with its arguments and result.
class GameApplication : public SingletonPersistent<GameApplication> {
public:
    static constexpr const char* SDK_VERSION = "1.0.0-offline";
    static constexpr const char* PN_REGISTERED_KEY = "QUILLO_PN_REGISTERED";
    static constexpr const char* ATT_REQUESTED_KEY = "QUILLO_ATT_REQUESTED";

    // Raised while loading with the game configuration as JSON text.
    MulticastDelegate<const std::string&> OnGameConfigLoaded;
    // Read from assets/settings/service.json at creation; may be changed before Load.
    ServiceSettings settings;

    void Load(const GameApplicationLoadingConfig& config);
    bool HasLoaded();
    std::string GetVersion();

    // None when the settings turn the list off.
    std::optional<std::vector<std::string>> GetLevelList();
    std::string GetLevelName();
    // The level number shown to the player, from 1; it keeps counting when the list starts over.
    int GetLevelIndex();
    void StartLevel();
    void EndLevel();
    // False at the end of the list; the game then calls ResetLevel.
    bool NextLevel();
    void ResetLevel();
    void RegisterPN();

    bool IsRewardedVideoReady();
    void ShowRewardedVideo(Delegate<bool> rewardedCallback, Delegate<> closedCallback = {});
    void RegisterRewardedLoadedCallback(Delegate<> callback);
    void UnregisterRewardedLoadedCallback(const Delegate<>& callback);
    void ShowInterstitial(Delegate<> callbackClosed);

    bool IsDebugMode();
    std::string GetDebugCode();
    void EnableDebugMode();
    void RequestAuthorizationTracking();
    GameInfo GetGameInfo();

    // The platform implementation the boot installs; none before.
    static GameApplicationImpl* PlatformImplementation() { return platformImpl.get(); }
    static void SetPlatformImplementation(std::shared_ptr<GameApplicationImpl> implementation);
    // The game configuration file given on the command line (--config); empty: the settings' file.
    static void SetConfigFileOverride(std::filesystem::path file);
    std::filesystem::path ConfigFilePath() const;

    // For tests and tools: the adverts behind the facade.
    TestAdverts& Adverts() { return adverts; }

    void Update() override;
    void OnDestroy() override;

protected:
    void AwakeSingleton() override;

private:
    engine::Routine Loading(GameApplicationLoadingConfig config);
    void DeliverGameConfig();
    void ApplyServiceKeys(const nlohmann::json& config, const std::string& source);
    void EnsureAdverts();
    LevelProgress& Progress();

    static inline std::shared_ptr<GameApplicationImpl> platformImpl;
    static inline std::filesystem::path configFileOverride;

    bool loadStarted = false;
    bool loaded = false;
    bool debugEnabled = false;
    bool levelsBuilt = false;
    std::optional<std::vector<std::string>> configLevels;
    std::string configDebugCode;
    std::optional<float> configCooldown;
    LevelProgress progress;
    TestAdverts adverts;
};

}  // namespace Quillo
