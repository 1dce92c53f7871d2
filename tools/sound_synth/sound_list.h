// The game's sound clips in SoundIDs order; the index of a name is its id. The synthesiser writes
// resources/Sounds/<name>.wav for each.
#pragma once

#include <string_view>

#include "game/audio/sound_names.h"

namespace synth {

// The game's own list, so the clips and the ids cannot drift apart.
inline constexpr const auto& SOUND_NAMES = ::SOUND_NAMES;

// Resource folder of the clips, under the generated resources root.
inline constexpr std::string_view SOUNDS_FOLDER = "Sounds";

}  // namespace synth
