// The game's sounds, each the index of its clip in the sound system's clip table, and the channels.
#pragma once

#include <cstdint>

enum class SoundType : int32_t { MUSIC = 0, SFX = 1, AMBIENCE = 2 };

enum class SoundIDs : int32_t {
    EMPTY = -1,
    SFX_SONIC_BRAND = 0,
    BGM = 1,
    WIN = 2,
    CHEER = 3,
    THUMBS = 4,
    LOSE = 5,
    UI_ACCEPT = 6,
    UI_BACK = 7,
    UI_RESET = 8,
    SFX_FAILED = 9,
    SFX_SUCCESS = 10,
    SFX_IMPACT_1 = 11,
    SFX_IMPACT_2 = 12,
    SFX_IMPACT_3 = 13,
    SFX_POP_BUBBLE = 14,
    SFX_RECEIVE_CASH = 15,
    SFX_COLLECT_1 = 16,
    SFX_COLLECT_2 = 17,
    SFX_COLLECT_3 = 18,
    SFX_COLLECT_4 = 19,
    SFX_WHOOSH_1 = 20,
    SFX_WHOOSH_2 = 21,
    SFX_WHOOSH_3 = 22,
    SFX_WHOOSH_4 = 23,
    SFX_SPRING_BOUNCE = 24,
    SFX_FAN = 25,
    SFX_COINS_1 = 26,
    SFX_HIT_1 = 27,
    SFX_HIT_2 = 28,
    SFX_HIT_3 = 29,
    SFX_PICKUP_1 = 30,
    SFX_PICKUP_2 = 31,
    SFX_PICKUP_3 = 32,
    SFX_PLANT_1 = 33,
    SFX_PLANT_2 = 34,
    SFX_PLANT_3 = 35,
    SFX_WATER_LOOP = 36,
};

// Clips of the full table: one per id from 0.
inline constexpr int SOUND_ID_COUNT = 37;

// "UI_ACCEPT" for 6, "EMPTY" for -1; an empty text for a value outside the list.
const char* SoundIDName(int id);
const char* SoundTypeName(SoundType type);
// Enumeration names for data ("soundID": "UI_ACCEPT").
void RegisterSoundEnumNames();
