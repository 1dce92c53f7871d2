/*
 * Turns configuration text into a GameConfig, filling the shared base fields first and the game's
 * own after them.
 */
#include "game/core/game_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/text_utils.h"

std::optional<GameConfig> GameConfig::FromJson(std::string_view text) {
    // Tested before parsing, because the parser throws on empty text.
    if (engine::TrimAscii(text).empty()) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object()) return std::nullopt;
    GameConfig config;
    Quillo::ConfigFields fields(doc, "game configuration");
    config.ReadBase(fields);
    fields.Int("rateLevel", config.rateLevel);
    fields.String("discordLink", config.discordLink);
    fields.Bool("showXpromo", config.showXpromo);
    return config;
}
