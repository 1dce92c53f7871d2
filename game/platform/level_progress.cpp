/*
 * Keeps the player's place in the level list in stored settings, so only the list itself lives in
 * the object. Position and Number correct what they read from the store, and the other methods
 * build on them. LevelCollectionNames gets level names from a data asset through reflection.
 */
#include "game/platform/level_progress.h"

#include <algorithm>
#include <memory>

#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "game/platform/logger.h"
#include "game/platform/offline_data.h"

namespace Quillo {

void LevelProgress::SetLevels(std::vector<std::string> names) {
    levels = std::move(names);
}

// An empty list also gives 0, so callers must check for that before indexing.
int LevelProgress::Position() const {
    int position = OfflineData::GetInt(POSITION_KEY, 0);
    return position >= 0 && position < static_cast<int>(levels.size()) ? position : 0;
}

std::string LevelProgress::CurrentName() const {
    if (levels.empty()) return {};
    return levels[static_cast<size_t>(Position())];
}

int LevelProgress::Number() const {
    return std::max(1, OfflineData::GetInt(NUMBER_KEY, 1));
}

// With three levels and position 2, the number rises but next is 3, so the stored position stays 2
// and the result is false. Starting over is left to the caller, through Reset.
bool LevelProgress::Next() {
    OfflineData::SetInt(NUMBER_KEY, Number() + 1);
    int next = Position() + 1;
    if (next >= static_cast<int>(levels.size())) return false;
    OfflineData::SetInt(POSITION_KEY, next);
    return true;
}

void LevelProgress::Reset() {
    OfflineData::SetInt(POSITION_KEY, 0);
}

std::vector<std::string> LevelCollectionNames() {
    // Read through the type registry, so the service layer needs no part of the game's code:
    // the collection is whatever data asset the game registered under that resource.
    std::shared_ptr<engine::Asset> asset = engine::Resources::LoadAsset("LevelCollection");
    if (!asset) {
        Logger::Error("No level collection at resource path 'LevelCollection'; the level list is empty");
        return {};
    }
    const engine::TypeInfo* type = engine::TypeRegistry::Get().TypeOf(*asset);
    // The type may be unknown to the registry or lack the field; both end in the same error.
    const engine::FieldInfo* items = type ? type->FindField("items") : nullptr;
    if (!items) {
        Logger::Error("The resource 'LevelCollection' holds no level items; the level list is empty");
        return {};
    }
    std::vector<std::string> names;
    // The field is written out as JSON and read by key. Items without a usable name are skipped,
    // and a repeated name keeps its first place: a, b, a gives a, b.
    for (const engine::Json& item : items->write(type->fromAsset(asset.get()))) {
        auto name = item.find("name");
        if (name == item.end() || !name->is_string()) continue;
        const std::string& text = name->get_ref<const std::string&>();
        if (!text.empty() && std::find(names.begin(), names.end(), text) == names.end())
            names.push_back(text);
    }
    return names;
}

}  // namespace Quillo
