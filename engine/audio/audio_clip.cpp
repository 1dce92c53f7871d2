/*
 * Builds clips through one checked factory, so the frame arithmetic in the accessors can rely on a
 * positive channel count and rate.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int sampleRate) {
    if (channels < 1 || channels > MAX_CHANNELS)
        throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(channels) +
                                    " channels (1 or 2 supported)");
    if (sampleRate <= 0)
        throw std::invalid_argument("audio clip '" + name + "': sample rate " + std::to_string(sampleRate));
    // Relies on the channel check above: zero channels would make this a division by zero.
    if (interleaved.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("audio clip '" + name +
                                    "': sample count is not a whole number of frames");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->sampleRate = sampleRate;
    // Must be computed before the vector is moved from below; 6 stereo samples make 3 frames.
    clip->frameCount = interleaved.size() / static_cast<size_t>(channels);
    clip->samples = std::move(interleaved);
    return clip;
}

}  // namespace engine
