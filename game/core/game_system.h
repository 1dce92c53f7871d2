// The game's global state: level collection and build scenes, levels completed in this run,
// values from the game configuration, cheat mode, haptics, and three small services.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/clock.h"
#include "engine/core/ini_reader.h"
#include "engine/core/md5.h"
#include "game/audio/sound_ids.h"
#include "game/core/data_hash.h"
#include "game/core/level_collection.h"
#include "game/platform/singletons.h"
#include "game/platform/ui_feedback_type.h"

namespace GeneralGame {

// Created on first access and alive for the whole run. Stores nothing itself: level progress
// belongs to the facade, so the completed list and the draw start afresh each run.
class GameSystem : public SingletonPersistentAutoCreate<GameSystem> {
public:
    static constexpr const char* EN = "EN";
    static constexpr int PERCENTAGE = 3;  // super-multiplier draws below this win
    static constexpr int DATA_VERSION = 1;
    static constexpr const char* DEFAULT_LEVEL_SCENE = "Sprout_1";
    // The chat group; the configuration's discordLink replaces it.
    static constexpr const char* DEFAULT_DISCORD_LINK = "https://discord.example.com/quillo-drizzle";

    int RateLevel = 5;
    std::shared_ptr<LevelCollection> levelCollection;
    std::optional<std::vector<std::string>> scenesInBuild;  // none until Init builds it
    std::unique_ptr<engine::IniReader> parser;
    bool isInitialize = false;
    bool isLoaded = false;
    std::unique_ptr<engine::Md5> md5Hasher;
    std::vector<std::string> completedLevelList;
    std::array<int, 10> randomNumbers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int rvIndex = 0;
    std::string discordLink = DEFAULT_DISCORD_LINK;
    bool showXpromo = false;
    int pushNotificationMinLevel = 5;

    // Once per run: hasher, INI reader scheme, level collection, bag shuffle, build scene list.
    void Init();
    bool IsInitialize() const { return isInitialize; }
    bool IsLoaded() const { return isLoaded; }

    // Handler of the facade's configuration event; ignored once the facade has loaded.
    void OnGameConfigLoaded(const std::string& config);

    void LoadLevelCollectionData();
    // The item's scene and data for a known name; else the name itself as the scene, and no data.
    void GetLevelData(const std::string& levelName, std::string& sceneName,
                      std::shared_ptr<engine::TextAsset>& data);
    // True until the build scene list exists; then an exact, case-sensitive match.
    bool HasScene(const std::string& name) const;
    // The scene that plays a level name, with the "Sprout_1" fallback, and its data text.
    std::string ResolveLevelScene(const std::string& levelName, std::shared_ptr<engine::TextAsset>& data);

    void StartLevel();
    // Bookkeeping of a won level: EndLevel the first time a name is completed in this run,
    // TrackLevelEnd after that; RegisterPN from pushNotificationMinLevel completions on.
    void CompletedLevel();
    // Advances the facade, back to its first level at the end. Always true.
    bool NextLevel();
    int CompletedCount() const { return static_cast<int>(completedLevelList.size()); }
    // The level number shown to the player; 0 without a facade.
    int GetLevelNumber() const;
    // The facade's current level when it keeps a list; otherwise the active scene's name.
    std::string GetLevelName() const;
    bool IsCheatActive() const;

    static void TriggerHaptic(Quillo::UIFeedbackType hapticType);
    void TriggerButtonPressedSFX(SoundIDs soundID);
    void TriggerButtonPressedSFX(int soundID);

    // Draws from the bag of ten: exactly three wins in every ten draws, in random order.
    bool HasSuperMultiplier();
    // 12:00 of the next day, with the current time's fraction of a second.
    static engine::DateTime GetNextDailyTime();
    static std::chrono::microseconds GetNextDailyTimeSpan();
    DataHash GetHash(std::string_view name);

private:
    void BuildScenesInBuild();
    static engine::DateTime NextDailyTimeAfter(engine::DateTime t);
};

}  // namespace GeneralGame
