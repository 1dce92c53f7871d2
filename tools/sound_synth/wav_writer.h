// Writes 16-bit PCM WAV files.
#pragma once

#include <filesystem>

#include "tools/sound_synth/dsp.h"

namespace synth {

// False when the file cannot be written. Samples beyond ±1 are clipped.
bool WriteWav(const std::filesystem::path& file, const Signal& mono);
bool WriteWav(const std::filesystem::path& file, const Stereo& stereo);

}  // namespace synth
