/*
 * Maps sound ids and channels to their names and registers both sets for use in data.
 */
#include "game/audio/sound_ids.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_codec.h"
#include "game/audio/sound_names.h"

// Stops the build if an id is added without its name, which would shift or overrun the lookups
// below.
static_assert(SOUND_NAMES.size() == SOUND_ID_COUNT, "one clip name for every sound id");

const char* SoundIDName(int id) {
    // Tested first because EMPTY is -1 and would otherwise fail the range check.
    if (id == static_cast<int>(SoundIDs::EMPTY)) return "EMPTY";
    if (id < 0 || id >= SOUND_ID_COUNT) return "";
    // The views are made from literals, so data() is null-terminated.
    return SOUND_NAMES[static_cast<size_t>(id)].data();
}

constexpr engine::EnumName<SoundType> SOUND_TYPE_NAMES[] = {
    {"MUSIC", SoundType::MUSIC}, {"SFX", SoundType::SFX}, {"AMBIENCE", SoundType::AMBIENCE}};

const char* SoundTypeName(SoundType type) {
    return engine::NameIn(SOUND_TYPE_NAMES, type, "SFX");
}

void RegisterSoundEnumNames() {
    std::vector<std::pair<std::string, SoundIDs>> ids{{"EMPTY", SoundIDs::EMPTY}};
    for (int id = 0; id < SOUND_ID_COUNT; ++id)
        ids.emplace_back(std::string(SOUND_NAMES[static_cast<size_t>(id)]), static_cast<SoundIDs>(id));
    engine::EnumNames::Register<SoundIDs>(std::move(ids));
    engine::EnumNames::RegisterTable(SOUND_TYPE_NAMES);
}
