// Writes 16-bit PCM WAV files.
#pragma once

#include <filesystem>

#include "tools/sound_synth/dsp.h"

namespace synth {

// False when the file cannot be written. Samples beyond ±1 are clipped.
[[nodiscard]] bool WriteWav(const std::filesystem::path& file, const Signal& mono);
[[nodiscard]] bool WriteWav(const std::filesystem::path& file, const Stereo& stereo);

}  // namespace synth
