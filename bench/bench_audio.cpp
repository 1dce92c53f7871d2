// Cost of mixing one device block with many sources playing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

using namespace engine;

constexpr size_t BLOCK = 1024;

// Makes two seconds of interleaved noise: Noise(2, 44100) holds 176,400 floats. The fixed seed
// gives the same clip on every run, so timings are comparable.
std::shared_ptr<AudioClip> Noise(int channels, int rate) {
    std::vector<float> samples(static_cast<size_t>(rate * channels * 2));
    uint32_t state = 1;
    for (float& v : samples) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator depends on.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -0.5 up to just below 0.5. The first
        // sample has state 1015568748, which shifts to 3967065 and gives about -0.264.
        v = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    return AudioClip::Create("noise", std::move(samples), channels, rate);
}

// 32 looping sources through a four-group mixer; range(0): 1 = clips at the mix rate, mono;
// 2 = stereo clips at 44.1 kHz with varied pitch (every sample interpolated).
void BM_Mix32SourcesOneBlock(benchmark::State& state) {
    Engine engine(EngineConfig{});
    auto mixer = std::make_shared<AudioMixer>();
    for (const char* group : {"Music", "SFX", "Ambience"}) mixer->AddGroup(group);
    const bool resampled = state.range(0) == 2;
    auto clip = resampled ? Noise(2, 44100) : Noise(1, AudioSystem::DEFAULT_SAMPLE_RATE);
    const char* groups[] = {"Music", "SFX", "Ambience"};
    for (int i = 0; i < 32; ++i) {
        auto* source = SceneObject::Create("Source")->AddComponent<AudioSource>();
        source->clip = clip;
        // Without looping, the two-second clips would run out during the benchmark and later
        // blocks would have fewer sources to mix.
        source->loop = true;
        source->mixer = mixer;
        // Deals the sources out in turn: 11 to Music, 11 to SFX and 10 to Ambience.
        source->outputGroup = groups[i % 3];
        // Pitches run from 0.8 for source 0 to 1.1875 for source 31, so the sources step through
        // the shared clip at different speeds.
        source->pitch = resampled ? 0.8f + 0.0125f * static_cast<float>(i) : 1.0f;
        source->Play();
    }
    auto& system = engine.GetSystem<AudioSystem>();
    // Two floats for each of the block's 1,024 frames, for stereo output.
    std::vector<float> out(BLOCK * 2);
    for (auto _ : state) {
        system.Mix(out.data(), BLOCK);
        benchmark::DoNotOptimize(out.data());
    }
    // An item is one source's frame, so each block adds 32 * 1024 = 32,768 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 32 * static_cast<int64_t>(BLOCK));
    state.SetLabel(resampled ? "stereo 44.1 kHz, varied pitch" : "mono at the mix rate");
}
BENCHMARK(BM_Mix32SourcesOneBlock)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
