// The clip names of SoundIDs in id order. The game names its sounds by them, and the build's sound
// synthesiser (tools/sound_synth) writes resources/Sounds/<name>.wav for each; header only, so the
// tool needs nothing else of the game.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 37> SOUND_NAMES = {
    "SFX_SONIC_BRAND",
    "BGM",
    "WIN",
    "CHEER",
    "THUMBS",
    "LOSE",
    "UI_ACCEPT",
    "UI_BACK",
    "UI_RESET",
    "SFX_FAILED",
    "SFX_SUCCESS",
    "SFX_IMPACT_1",
    "SFX_IMPACT_2",
    "SFX_IMPACT_3",
    "SFX_POP_BUBBLE",
    "SFX_RECEIVE_CASH",
    "SFX_COLLECT_1",
    "SFX_COLLECT_2",
    "SFX_COLLECT_3",
    "SFX_COLLECT_4",
    "SFX_WHOOSH_1",
    "SFX_WHOOSH_2",
    "SFX_WHOOSH_3",
    "SFX_WHOOSH_4",
    "SFX_SPRING_BOUNCE",
    "SFX_FAN",
    "SFX_COINS_1",
    "SFX_HIT_1",
    "SFX_HIT_2",
    "SFX_HIT_3",
    "SFX_PICKUP_1",
    "SFX_PICKUP_2",
    "SFX_PICKUP_3",
    "SFX_PLANT_1",
    "SFX_PLANT_2",
    "SFX_PLANT_3",
    "SFX_WATER_LOOP",
};
