/*
 * Finds levels by name through a map of indices into items, so a changed item list needs Init
 * again.
 */
#include "game/core/level_collection.h"

void LevelCollection::Init() {
    map.emplace();
    for (size_t i = 0; i < items.size(); ++i) (*map)[items[i].name] = i;
}

const LevelItem* LevelCollection::GetItem(std::string_view name) {
    if (!map) Init();
    if (name.empty()) return nullptr;
    auto it = map->find(std::string(name));
    return it == map->end() ? nullptr : &items[it->second];
}
