/*
 * Runs the SDL audio device on drivers picked through the environment: one records the mix to a
 * file that is read back sample by sample, one drains a ring filled by hand, and an unknown name
 * makes opening fail. The driver is chosen first in each test, because SDL looks at the variable
 * when its audio starts. Two tests go through an engine's AudioSystem, the ring test opens the
 * device alone.
 */
#include "engine/backend/sdl/audio_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "../../core/log_capture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// Picks SDL's audio driver for one test; the device tests never touch real hardware.
class AudioDriver {
public:
    // The last argument overwrites a value already set in the environment, so the test's choice
    // wins.
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

EngineConfig NoAssets() {
    return EngineConfig{};
}

// Game time and wall time differ here: each turn tells the engine 1/60 s but sleeps only about 5
// ms, so 300 ms of wall time can hold up to 60 frames, or one second of game time.
void RunFor(Engine& engine, std::chrono::milliseconds wall) {
    const auto end = std::chrono::steady_clock::now() + wall;
    while (std::chrono::steady_clock::now() < end) {
        engine.RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// SDL's "disk" driver writes what the device plays to a file: the mix reaches it unchanged.
TEST(SdlAudioDevice, PlaysTheMixThroughTheDevice) {
    // The process id keeps test processes running at the same time from writing to one file.
    const auto file =
        std::filesystem::temp_directory_path() / ("drizzle_audio_" + std::to_string(getpid()) + ".raw");
    AudioDriver driver("disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        // The block ends the engine's life before the file is read back below.
        Engine engine(NoAssets());
        auto& system = engine.GetSystem<AudioSystem>();
        SdlAudioDeviceConfig config;
        config.latencyFrames = 8192;  // generous, so a busy test machine does not underrun
        ASSERT_TRUE(SdlAudioDevice::AttachTo(system, config));
        const int rate = system.SampleRate();
        EXPECT_EQ(rate, system.Output()->SampleRate());
        auto* source = SceneObject::Create("Tone")->AddComponent<AudioSource>();
        // One second of a constant at the device's own rate, so neither resampling nor the loop's
        // seam can change a sample. 0.25 is exact in binary floating point, which lets the check
        // below compare for equality.
        source->clip =
            AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(rate), 0.25f), 1, rate);
        source->loop = true;
        source->Play();
        RunFor(engine, std::chrono::milliseconds(300));
        auto* device = static_cast<SdlAudioDevice*>(system.Output());
        EXPECT_GT(device->FramesPlayed(), 2048u);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> played((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    // Whole floats only: the division drops a last sample that was cut short. The 4096 samples
    // asked for below are 2048 frames of two channels.
    std::vector<float> samples(played.size() / sizeof(float));
    std::memcpy(samples.data(), played.data(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 4096u);
    // SDL plays silence while the device waits for its first block; from then on, only the tone.
    auto start = std::find_if(samples.begin(), samples.end(), [](float v) { return v != 0.0f; });
    ASSERT_NE(start, samples.end());
    // The count equals the distance only if each sample from the first non-zero one on is exactly
    // 0.25, so a gap of silence in the middle fails too.
    EXPECT_EQ(std::count(start, samples.end(), 0.25f), samples.end() - start);
    EXPECT_GT(samples.end() - start, 4096);
}

// An empty ring wants its full latency, 4096 frames, and a full one wants nothing. From then on
// the room in it is what the device has taken: 1024 frames played would leave 1024 wanted.
TEST(SdlAudioDevice, KeepsTheRingToppedUpAndTheDeviceDrainsIt) {
    AudioDriver driver("dummy");
    SdlAudioDeviceConfig config;
    config.latencyFrames = 4096;
    auto device = SdlAudioDevice::Open(config);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->FramesWanted(), 4096u);
    // Two floats per frame, one for each channel.
    std::vector<float> block(2 * 4096, 0.1f);
    device->Write(block.data(), 4096);
    EXPECT_EQ(device->FramesWanted(), 0u);
    // The device plays on its own time, so the test polls for the first frames and gives up after
    // two seconds rather than hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (device->FramesPlayed() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(device->FramesPlayed(), 0u);
    EXPECT_EQ(device->FramesWanted(), device->FramesPlayed());
}

// A failed attach returns false, leaves the system without an output and logs exactly one warning,
// so a game can start on a machine without sound.
TEST(SdlAudioDevice, WithoutADeviceTheSystemStaysHeadless) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    Engine engine(NoAssets());
    auto& system = engine.GetSystem<AudioSystem>();
    EXPECT_FALSE(SdlAudioDevice::AttachTo(system));
    EXPECT_FALSE(system.Output());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("No sound device"), std::string::npos) << log.Warnings()[0];
}

}  // namespace
}  // namespace engine
