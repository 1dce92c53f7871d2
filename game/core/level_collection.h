// The mapping from level names to the scenes that play them, kept as the data asset
// "LevelCollection" ({"type": "LevelCollection", "items": [{"name", "scene", "data"}]}).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.h"

struct LevelItem {
    std::string name;                         // as the facade names levels
    std::string scene;                        // a scene file name without folder or extension
    std::shared_ptr<engine::TextAsset> data;  // handed to the level; may be none
};

class LevelCollection : public engine::Asset {
public:
    std::vector<LevelItem> items;

    // Enters every item under its name, in order; a later item of the same name replaces an earlier one.
    void Init();
    // None for an empty name or one no item has. Builds the map first when there is none.
    const LevelItem* GetItem(std::string_view name);

private:
    std::optional<std::unordered_map<std::string, size_t>> map;  // name -> index into items
};
