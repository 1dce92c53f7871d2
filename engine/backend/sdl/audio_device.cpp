/*
 * Opens an SDL output device and feeds it from a ring buffer. The main thread asks FramesWanted
 * how much to mix and hands the result to Write, while SDL's audio thread calls Callback, whose
 * Fill empties the ring into SDL's buffer. The two sides share the ring and two atomic counters.
 * The device starts paused and runs from the first Write.
 */
#include "engine/backend/sdl/audio_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int CHANNELS = 2;

// The audio libraries under SDL print pages of their own when there is no sound card; while the
// device opens, standard error goes nowhere, and the failure is said in one line of ours.
class QuietStandardError {
public:
    QuietStandardError() {
        // Text buffered before this point is flushed first, so that it still reaches the real
        // standard error.
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved copy there would be no way back, so standard error is then left as it
        // is.
        if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        // Whatever was buffered during the quiet time must leave while the descriptor still points
        // at /dev/null.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SdlAudioDeviceConfig& config) {
    // An optional, so that the quiet can end before the function does and the messages below are
    // not swallowed too.
    std::optional<QuietStandardError> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); playing without sound",
                     "[Audio]");
        return nullptr;
    }
    // The queue must cover at least one callback: with 512 device frames and a latency of 256, 512
    // is used.
    const size_t latency = static_cast<size_t>(std::max(config.latencyFrames, config.deviceFrames));
    // The object exists before the device so the callback's user data is valid from its first call.
    auto holder = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(0, config.sampleRate, latency));
    SDL_AudioSpec wanted{};
    wanted.freq = config.sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = CHANNELS;
    wanted.samples = static_cast<Uint16>(std::clamp(config.deviceFrames, 64, 8192));
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = holder.get();
    SDL_AudioSpec obtained{};
    // Only the frequency may differ from what was asked; SDL converts the rest, so Fill can count
    // on two channels of floats.
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    quiet.reset();
    if (id == 0) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); playing without sound",
                     "[Audio]");
        // The holder still has device 0, so its destructor returns early and the subsystem has to
        // be closed here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    holder->device = id;
    // The rate SDL granted replaces the requested one, so that SampleRate reports what the mix
    // must be made at.
    holder->sampleRate = obtained.freq;
    Log::Info("Audio: " + std::string(SDL_GetCurrentAudioDriver()) + ", " + std::to_string(obtained.freq) +
                  " Hz, " + std::to_string(obtained.samples) + " frames a callback",
              "[Audio]");
    return holder;
}

bool SdlAudioDevice::AttachTo(AudioSystem& system, const SdlAudioDeviceConfig& config) {
    auto device = Open(config);
    if (!device) return false;
    system.SetOutput(std::move(device));
    return true;
}

SdlAudioDevice::SdlAudioDevice(SDL_AudioDeviceID id, int rate, size_t latency)
    : device(id), sampleRate(rate), latencyFrames(latency), ring(latency * 2) {
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);  // returns once the callback has finished for good
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t SdlAudioDevice::FramesWanted() {
    // With a latency of 2048 and 1500 frames queued, 548 are wanted. The audio thread may drain
    // more meanwhile, which only leaves extra room.
    const size_t queued = ring.Available();
    return queued >= latencyFrames ? 0 : std::min(latencyFrames - queued, ring.Free());
}

void SdlAudioDevice::Write(const float* frames, size_t count) {
    ring.Write(frames, count);
    if (started) return;
    started = true;
    SDL_PauseAudioDevice(device, 0);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL gives the length in bytes, and a stereo float frame takes 8, so 4096 bytes are 512
    // frames.
    device->Fill(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / (sizeof(float) * CHANNELS));
}

void SdlAudioDevice::Fill(float* out, size_t frames) {
    const size_t got = ring.Read(out, frames);
    // Sums of many sources can pass full scale; clip here, once, rather than wrap in the device.
    std::transform(out, out + got * CHANNELS, out, [](float v) { return std::clamp(v, -1.0f, 1.0f); });
    // SDL does not clear the buffer beforehand, so the part the ring could not fill must be
    // silenced.
    std::fill(out + got * CHANNELS, out + frames * CHANNELS, 0.0f);
    // A short callback counts once, however many frames it lacked, and the silence is left out of
    // the frames played. Relaxed order is enough because no other data depends on these counters.
    if (got < frames) underruns.fetch_add(1, std::memory_order_relaxed);
    played.fetch_add(got, std::memory_order_relaxed);
}

}  // namespace engine
