// The game configuration the facade delivers as JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/platform/game_config_base.h"

struct GameConfig : Quillo::GameConfigBase {
    int rateLevel = 5;
    std::string discordLink;
    bool showXpromo = false;

    // Keys are the field names; absent keys keep the defaults and a key of the wrong kind is
    // ignored with a warning. None for a text that yields no object (empty, JSON null, or JSON
    // that is not an object). Text that is not JSON throws the reader's nlohmann::json::parse_error.
    static std::optional<GameConfig> FromJson(std::string_view text);
};
