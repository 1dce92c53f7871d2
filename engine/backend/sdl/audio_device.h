// The SDL2 audio device, fed by the audio system through a ring buffer.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_ring_buffer.h"

namespace engine {

class AudioSystem;

struct SdlAudioDeviceConfig {
    int sampleRate = 48000;    // asked for; the device may give another, the mix follows it
    int deviceFrames = 512;    // frames SDL asks for per callback
    int latencyFrames = 2048;  // how far ahead of the device the main thread keeps the mix
};

// The mix stays on the main thread: once a frame the audio system renders enough to keep
// latencyFrames queued, and SDL's audio thread only copies out of the lock-free ring buffer
// (padding with silence when a frame came late). So the model needs no lock, and the device
// thread never waits on the game. The cost is latencyFrames of delay (about 43 ms at 48 kHz),
// sized to ride over a slow frame or two at 60 frames a second.
class SdlAudioDevice : public AudioOutput {
public:
    // None, with a warning logged, when SDL has no audio (no sound server, CI without a device).
    // SDL_AUDIODRIVER picks the driver as usual ("dummy", "disk" for tests).
    static std::unique_ptr<SdlAudioDevice> Open(const SdlAudioDeviceConfig& config = {});
    // Opens the device and makes it the system's output; false (headless advancing) when none.
    static bool AttachTo(AudioSystem& system, const SdlAudioDeviceConfig& config = {});

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int SampleRate() const override { return sampleRate; }
    size_t FramesWanted() override;
    // Starts the device with the first block, so it does not begin on an underrun.
    void Write(const float* frames, size_t count) override;

    // Frames handed to SDL so far, and how many callbacks found the ring short.
    uint64_t FramesPlayed() const { return played.load(std::memory_order_relaxed); }
    uint64_t Underruns() const { return underruns.load(std::memory_order_relaxed); }

private:
    SdlAudioDevice(SDL_AudioDeviceID device, int sampleRate, size_t latencyFrames);
    static void Callback(void* self, Uint8* stream, int length);
    void Fill(float* out, size_t frames);

    SDL_AudioDeviceID device = 0;
    int sampleRate;
    size_t latencyFrames;
    AudioRingBuffer ring;
    bool started = false;
    std::atomic<uint64_t> played{0};
    std::atomic<uint64_t> underruns{0};
};

}  // namespace engine
