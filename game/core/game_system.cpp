/*
 * Keeps the state of the current run and passes level progress on to the facade. Init prepares the
 * level collection, the shuffled bag and the scene list; ResolveLevelScene then uses the
 * collection and the list to turn a level name into a scene that can be loaded. The facade is
 * looked up on each use, and the level calls cope with its absence. CompletedLevel compares its
 * count with a threshold that OnGameConfigLoaded may have replaced, so the configuration has to
 * arrive first to have an effect.
 */
#include "game/core/game_system.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/audio/sound_system.h"
#include "game/core/game_boot.h"
#include "game/core/game_config.h"
#include "game/core/utils.h"
#include "game/platform/game_application.h"
#include "game/platform/logger.h"
#include "game/platform/tracking_manager.h"

namespace GeneralGame {

namespace {

// "scenes/levels/Sprout_1.json" -> "Sprout_1": between the last "/" and the last ".".
std::string SceneNameFromPath(const std::string& path) {
    size_t start = path.rfind('/');
    start = start == std::string::npos ? 0 : start + 1;
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder. For "v1.2/Sprout" the start is 5 and the
    // dot is at 2, so the name runs to the end of the path.
    if (dot == std::string::npos || dot < start) dot = path.size();
    return path.substr(start, dot - start);
}

// Reads eight bytes, the lowest index being the least significant, by shifting them in from the
// last to the first. Bytes 1, 2 and six zeros give 2 * 256 + 1 = 513. The digest must hold offset
// + 8 bytes.
std::uint64_t LittleEndian(const engine::Md5::Digest& digest, size_t offset) {
    std::uint64_t value = 0;
    for (size_t i = 8; i-- > 0;) value = value << 8 | digest[offset + i];
    return value;
}

Quillo::GameApplication* Facade() {
    return Quillo::GameApplication::Instance();
}

}  // namespace

void GameSystem::Init() {
    if (isInitialize) return;
    md5Hasher = std::make_unique<engine::Md5>();
    parser = std::make_unique<engine::IniReader>(engine::IniScheme{"#", "{", "}"});
    LoadLevelCollectionData();
    Utils::Randomize(std::span<int>(randomNumbers));
    isInitialize = true;
    BuildScenesInBuild();
}

void GameSystem::BuildScenesInBuild() {
    const std::vector<std::string>& build = engine::SceneManager::Get().BuildList();
    // From here on HasScene checks names, even if the list stays empty.
    scenesInBuild.emplace();
    // The first scene boots and "game" holds the flow itself: neither is a level to load, and a
    // level list naming one would load a second "game" with no level in it.
    for (size_t i = 1; i < build.size(); ++i) {
        std::string scene = SceneNameFromPath(build[i]);
        if (scene != GameBoot::GAME_SCENE) scenesInBuild->push_back(std::move(scene));
    }
}

void GameSystem::OnGameConfigLoaded(const std::string& config) {
    Quillo::GameApplication* facade = Facade();
    if (facade && facade->HasLoaded()) return;
    std::optional<GameConfig> parsed = GameConfig::FromJson(config);
    // Text that yields no object leaves all the current values alone.
    if (!parsed) return;
    RateLevel = parsed->rateLevel;
    pushNotificationMinLevel = parsed->pushNotificationMinLevel;
    showXpromo = parsed->showXpromo;
    // An empty or absent link keeps the one already held. The three values above are overwritten
    // in any case, so an absent rateLevel sets RateLevel to the GameConfig default of 5.
    if (!parsed->discordLink.empty()) discordLink = parsed->discordLink;
    engine::Log::Info("GAME CONFIG LOADED");
}

void GameSystem::LoadLevelCollectionData() {
    if (levelCollection) return;
    levelCollection = engine::Resources::Load<LevelCollection>("LevelCollection");
    if (!levelCollection) {
        Quillo::Logger::Error(
            "No level collection at resource path 'LevelCollection'; level names are taken as scene names");
        return;
    }
    levelCollection->Init();
}

void GameSystem::GetLevelData(const std::string& levelName, std::string& sceneName,
                              std::shared_ptr<engine::TextAsset>& data) {
    // Without a collection each name is treated as unknown, which makes it its own scene name.
    const LevelItem* item = levelCollection ? levelCollection->GetItem(levelName) : nullptr;
    sceneName = item ? item->scene : levelName;
    data = item ? item->data : nullptr;
}

bool GameSystem::HasScene(const std::string& name) const {
    if (!scenesInBuild) return true;
    return std::find(scenesInBuild->begin(), scenesInBuild->end(), name) != scenesInBuild->end();
}

std::string GameSystem::ResolveLevelScene(const std::string& levelName,
                                          std::shared_ptr<engine::TextAsset>& data) {
    std::string scene;
    GetLevelData(levelName, scene, data);
    // The fallback changes the scene alone. An unknown "Foo_9" that is not in the build list gives
    // "Sprout_1" with no data, while a known item whose scene is missing still hands over its own
    // data.
    return HasScene(scene) ? scene : DEFAULT_LEVEL_SCENE;
}

void GameSystem::StartLevel() {
    if (Quillo::GameApplication* facade = Facade()) facade->StartLevel();
}

void GameSystem::CompletedLevel() {
    Quillo::GameApplication* facade = Facade();
    if (!facade) return;
    const std::string name = facade->GetLevelName();
    Quillo::Logger::Important("===Completed Level: " + name, Quillo::Logger::TAG);
    if (std::find(completedLevelList.begin(), completedLevelList.end(), name) != completedLevelList.end()) {
        if (Quillo::TrackingManager* tracking = Quillo::TrackingManager::Instance()) {
            tracking->TrackLevelEnd(facade->GetLevelIndex(), name);
        }
    } else {
        completedLevelList.push_back(name);
        facade->EndLevel();
    }
    // The count is of distinct names. With a threshold of 5, the fifth new name calls RegisterPN,
    // and so does each completion after it, replays included.
    if (CompletedCount() >= pushNotificationMinLevel) facade->RegisterPN();
}

bool GameSystem::NextLevel() {
    Quillo::GameApplication* facade = Facade();
    if (facade && !facade->NextLevel()) facade->ResetLevel();
    return true;
}

int GameSystem::GetLevelNumber() const {
    Quillo::GameApplication* facade = Facade();
    return facade ? facade->GetLevelIndex() : 0;
}

std::string GameSystem::GetLevelName() const {
    Quillo::GameApplication* facade = Facade();
    if (facade && facade->GetLevelList()) return facade->GetLevelName();
    engine::Scene* active = engine::SceneManager::Get().ActiveScene();
    return active ? active->Name() : std::string();
}

bool GameSystem::IsCheatActive() const {
    Quillo::GameApplication* facade = Facade();
    return facade && facade->IsDebugMode();
}

void GameSystem::TriggerHaptic(Quillo::UIFeedbackType hapticType) {
    if (auto* platform = Quillo::GameApplication::PlatformImplementation())
        platform->GenerateHapticFeedback(hapticType);
}

void GameSystem::TriggerButtonPressedSFX(SoundIDs soundID) {
    // Converts the enum so that both overloads share one path.
    TriggerButtonPressedSFX(static_cast<int>(soundID));
}

void GameSystem::TriggerButtonPressedSFX(int soundID) {
    // The haptic does not depend on the sound system, so a press is still felt when there is none.
    TriggerHaptic(Quillo::UIFeedbackType::Selection);
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(soundID);
}

bool GameSystem::HasSuperMultiplier() {
    // The bag holds 0 to 9 once each, and 0, 1 and 2 are below PERCENTAGE. The index moves on with
    // each draw, so no value comes up twice before the next shuffle.
    if (rvIndex < static_cast<int>(randomNumbers.size()))
        return randomNumbers[static_cast<size_t>(rvIndex++)] < PERCENTAGE;
    Utils::Randomize(std::span<int>(randomNumbers));
    // The eleventh draw reshuffles and uses up element 0 itself, so the following draw must start
    // at 1.
    rvIndex = 1;
    return randomNumbers[0] < PERCENTAGE;
}

engine::DateTime GameSystem::GetNextDailyTime() {
    return NextDailyTimeAfter(engine::Clock::Now());
}

std::chrono::microseconds GameSystem::GetNextDailyTimeSpan() {
    // One reading of the clock serves both ends, so the span cannot be skewed by time passing
    // between two readings.
    engine::DateTime now = engine::Clock::Now();
    return std::chrono::microseconds(NextDailyTimeAfter(now).Microseconds() - now.Microseconds());
}

engine::DateTime GameSystem::NextDailyTimeAfter(engine::DateTime t) {
    // Adds a day first, then moves to noon within it. From 15:20:30 on the 3rd it goes to the 4th,
    // back 3 hours, 20 minutes and 30 seconds, to 12:00:00. At 09:00 the result is still
    // tomorrow's noon, 27 hours ahead.
    return t.AddDays(1).AddHours(12 - t.Hour()).AddMinutes(-t.Minute()).AddSeconds(-t.Second());
}

DataHash GameSystem::GetHash(std::string_view name) {
    // Made on demand, so hashing also works before Init.
    if (!md5Hasher) md5Hasher = std::make_unique<engine::Md5>();
    md5Hasher->Update(name);
    engine::Md5::Digest digest = md5Hasher->Finish();
    // The 16-byte digest is split into two halves, bytes 0 to 7 and 8 to 15.
    return {LittleEndian(digest, 0), LittleEndian(digest, 8)};
}

}  // namespace GeneralGame
