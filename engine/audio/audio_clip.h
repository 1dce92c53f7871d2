// Decoded sound: interleaved float samples at the rate they were recorded at.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr int MAX_CHANNELS = 2;

    // Throws std::invalid_argument unless channels is 1 or 2, the rate is positive and the
    // sample count is a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int sampleRate);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frequency() const { return sampleRate; }
    size_t FrameCount() const { return frameCount; }
    // Seconds of sound at its own rate.
    double Length() const { return static_cast<double>(frameCount) / sampleRate; }
    const std::vector<float>& Samples() const { return samples; }

    // Sample of one channel at a frame; 0 past the end. Mono clips give the same for both channels.
    float Sample(size_t frame, int channel) const {
        if (frame >= frameCount) return 0.0f;
        return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel % channels)];
    }

private:
    std::string name;
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 48000;
    size_t frameCount = 0;
};

}  // namespace engine
