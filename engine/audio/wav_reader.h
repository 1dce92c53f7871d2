// RIFF/WAVE decoding: PCM 8, 16, 24 and 32-bit integers and 32/64-bit float, mono or stereo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class WavReader {
public:
    // Throws DataError "<name>: <what is wrong>" for a file that is not a WAV we can play.
    static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name);
    // The clip is named after the file's stem; errors name the whole path.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
};

}  // namespace engine
