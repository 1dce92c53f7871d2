// One sound a source is playing: its clip, where it has got to and how loud it is.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

struct AudioVoice {
    AudioVoice() = default;
    AudioVoice(std::shared_ptr<AudioClip> playing, float scale, bool looping)
        : clip(std::move(playing)), volumeScale(scale), loop(looping) {}

    std::shared_ptr<AudioClip> clip;
    double position = 0.0;  // in the clip's own frames
    float volumeScale = 1.0f;
    bool loop = false;

    // Adds `frames` frames to interleaved stereo `out`, reading `step` clip frames per output
    // frame (linear interpolation). The gain ramps from the previous block's to `gain`, so a
    // volume change does not click. Returns false once a voice that does not loop has ended.
    bool Render(float* out, size_t frames, double step, float gain);
    // Moves on without producing sound (no output device). Same end rule as Render.
    bool Advance(double clipFrames);
    double Seconds() const;

private:
    bool Wrap();
    // Clips at the mix rate and normal pitch: frame for frame, no interpolation.
    bool RenderDirect(float* out, size_t frames, float gain, float gainStep);

    float lastGain = -1.0f;  // below 0 until the first block: start at the target, no ramp
};

}  // namespace engine
