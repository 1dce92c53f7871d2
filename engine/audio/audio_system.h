// The live audio sources of an engine, mixed once a frame into the output (or just moved on).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/core/engine_system.h"

namespace engine {

class AudioSource;

// Owns the output. Everything here runs on the main thread: the output takes finished blocks
// (see engine/backend/sdl/audio_device.h for the hand-off to the device thread).
// At the end of each frame:
//   with an output:    mixes as many frames as it wants, which moves playback on by as much as
//                      the device has played (real time, as the device's clock keeps it);
//   without (headless): moves playback on by the frame's real (unscaled) time, so a clip stops
//                      once its length has passed and a looping one keeps going.
class AudioSystem : public EngineSystem {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 48000;
    // Largest block mixed at once; also how long a volume change takes to ramp in.
    static constexpr size_t BLOCK_FRAMES = 1024;

    int Order() const override { return 100; }
    void OnFrameEnd() override;

    // Takes the output's sample rate as the mix rate; none returns to headless advancing.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* Output() const { return output.get(); }
    int SampleRate() const { return sampleRate; }
    void SetSampleRate(int rate);

    // Renders every playing source through its mixer group into interleaved stereo (2 × frames
    // floats, overwritten), moving their playback on by `frames`.
    void Mix(float* out, size_t frames);
    // Moves playback on without rendering.
    void Advance(double seconds);
    size_t PlayingCount() const;

    // Called by AudioSource when it is enabled and disabled.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    std::vector<AudioSource*> sources;  // enabled sources; a disabled one unregisters first
    std::unique_ptr<AudioOutput> output;
    std::vector<float> scratch;
    int sampleRate = DEFAULT_SAMPLE_RATE;
};

}  // namespace engine
