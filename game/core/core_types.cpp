/*
 * Makes the game core's types known to the engine by name: the fields that data can fill, the
 * methods it can call, and a loader that turns .txt files into text assets. RegisterCoreTypes is
 * the one entry point, and the text loader is reached only through the resource cache.
 */
#include "game/core/core_types.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "game/core/event_listener.h"
#include "game/core/game_system.h"
#include "game/core/level_collection.h"

namespace GeneralGame {

namespace {

// Binary mode keeps the bytes as stored, so line ends are not translated. A file that cannot be
// opened throws with its path instead of giving an empty asset.
std::shared_ptr<engine::Asset> LoadTextAsset(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::DataError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<engine::TextAsset>(text.str());
}

}  // namespace

void RegisterCoreTypes() {
    // Keyed on this function itself, so a second call returns before it registers anything twice.
    if (!engine::FirstCallOf<&RegisterCoreTypes>()) return;

    engine::ResourceCache::RegisterLoader(".txt", LoadTextAsset);
    // Named apart from the level framework's LevelItem components; records are never named in data.
    engine::Reflect<LevelItem>("LevelCollection.LevelItem")
        .Field("name", &LevelItem::name)
        .Field("scene", &LevelItem::scene)
        .Field("data", &LevelItem::data);
    engine::Reflect<LevelCollection>("LevelCollection").Field("items", &LevelCollection::items);
    // The cast on the method selects the overload that takes an int; the bare name of an
    // overloaded method would be ambiguous here.
    engine::Reflect<GameSystem>("GameSystem")
        .Field("RateLevel", &GameSystem::RateLevel)
        .Field("discordLink", &GameSystem::discordLink)
        .Field("showXpromo", &GameSystem::showXpromo)
        .Field("pushNotificationMinLevel", &GameSystem::pushNotificationMinLevel)
        .Method("TriggerButtonPressedSFX",
                static_cast<void (GameSystem::*)(int)>(&GameSystem::TriggerButtonPressedSFX));
    engine::Reflect<EventListener>("EventListener")
        .Method("DispatchResetButton", &EventListener::DispatchResetButton)
        .Method("DispatchLanguageChanged", &EventListener::DispatchLanguageChanged);
}

}  // namespace GeneralGame
