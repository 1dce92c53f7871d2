#include "game/audio/sound_ids.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_codec.h"

namespace {

constexpr std::array<const char*, SOUND_ID_COUNT> NAMES = {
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

}  // namespace

const char* SoundIDName(int id) {
    if (id == static_cast<int>(SoundIDs::EMPTY)) return "EMPTY";
    if (id < 0 || id >= SOUND_ID_COUNT) return "";
    return NAMES[static_cast<size_t>(id)];
}

constexpr engine::EnumName<SoundType> SOUND_TYPE_NAMES[] = {
    {"MUSIC", SoundType::MUSIC}, {"SFX", SoundType::SFX}, {"AMBIENCE", SoundType::AMBIENCE}};

const char* SoundTypeName(SoundType type) {
    return engine::NameIn(SOUND_TYPE_NAMES, type, "SFX");
}

void RegisterSoundEnumNames() {
    std::vector<std::pair<std::string, SoundIDs>> ids{{"EMPTY", SoundIDs::EMPTY}};
    for (int id = 0; id < SOUND_ID_COUNT; ++id)
        ids.emplace_back(NAMES[static_cast<size_t>(id)], static_cast<SoundIDs>(id));
    engine::EnumNames::Register<SoundIDs>(std::move(ids));
    engine::EnumNames::RegisterTable(SOUND_TYPE_NAMES);
}
