// Reads back the clips the build synthesised (tools/sound_synth) through the engine's loader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "audio_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "tools/sound_synth/sound_list.h"

namespace engine {
namespace {

const std::filesystem::path GENERATED_RESOURCES =
    std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources";

// Root mean square over the samples of all channels together. The clip must hold at least one
// sample, since the count is the divisor.
double Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (float v : clip.Samples()) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(clip.Samples().size()));
}

// How far the last frame is from the first, against the clip's typical step between frames.
double SeamJump(const AudioClip& clip) {
    // Looks at channel 0 alone. A result near 1 means that going from the last frame back to the
    // first is a step like the others, while a click gives a large ratio. The clip needs two
    // frames or more and some movement, because the average step is a divisor.
    double steps = 0.0;
    for (size_t i = 1; i < clip.FrameCount(); ++i)
        steps += std::abs(clip.Sample(i, 0) - clip.Sample(i - 1, 0));
    const double typical = steps / static_cast<double>(clip.FrameCount() - 1);
    return std::abs(clip.Sample(0, 0) - clip.Sample(clip.FrameCount() - 1, 0)) / typical;
}

class SynthesisedSounds : public ::testing::Test {
protected:
    // The generated folder is handed over as a resources folder, so Load goes by the same paths as
    // the engine's other resources.
    SynthesisedSounds() : engine(test::TestConfig({GENERATED_RESOURCES})) { RegisterAudioTypes(); }

    std::shared_ptr<AudioClip> Load(std::string_view name) {
        return Resources::Load<AudioClip>(std::string(synth::SOUNDS_FOLDER) + "/" + std::string(name));
    }

    Engine engine;
};

TEST_F(SynthesisedSounds, EveryClipIsThereAudibleAndOfAPlausibleLength) {
    // Pins the length of the list: the loop below checks just the names in it, so a sound dropped
    // from the list would otherwise go unnoticed.
    ASSERT_EQ(synth::SOUND_NAMES.size(), 37u);
    for (std::string_view name : synth::SOUND_NAMES) {
        SCOPED_TRACE(std::string(name));
        auto clip = Load(name);
        ASSERT_TRUE(clip) << "missing under " << GENERATED_RESOURCES;
        const bool music = name == "BGM";
        const bool interface = name.starts_with("UI_") || name == "SFX_POP_BUBBLE";
        // BGM may last 30 to 120 s, the water loop 1 to 3.5 s, interface sounds 0.05 to 0.6 s and
        // the rest 0.05 to 3.5 s.
        const double minLength = music ? 30.0 : name == "SFX_WATER_LOOP" ? 1.0 : 0.05;
        const double maxLength = music ? 120.0 : interface ? 0.6 : 3.5;
        EXPECT_GE(clip->Length(), minLength);
        EXPECT_LE(clip->Length(), maxLength);
        EXPECT_EQ(clip->Channels(), music ? 2 : 1);
        EXPECT_GT(Rms(*clip), 0.03);  // about -30 dBFS: clearly not silent
        float peak = 0.0f;
        for (float v : clip->Samples()) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.99f);  // headroom: nothing clips
        EXPECT_GT(peak, 0.3f);
    }
}

TEST_F(SynthesisedSounds, NoTwoClipsAreTheSame) {
    std::map<std::pair<size_t, long long>, std::string> seen;
    for (std::string_view name : synth::SOUND_NAMES) {
        auto clip = Load(name);
        ASSERT_TRUE(clip);
        // Two clips count as the same when their frame counts and their RMS, rounded to a
        // millionth, both agree. That needs one map lookup per clip instead of comparing samples
        // pair by pair.
        const auto key = std::make_pair(clip->FrameCount(), std::llround(Rms(*clip) * 1e6));
        // emplace leaves an existing entry alone, so on a clash it->second is the name of the
        // earlier clip.
        auto [it, added] = seen.emplace(key, std::string(name));
        EXPECT_TRUE(added) << name << " sounds the same as " << it->second;
    }
}

TEST_F(SynthesisedSounds, LoopsRunOnWithoutASeam) {
    for (std::string_view name : {"BGM", "SFX_WATER_LOOP"}) {
        auto clip = Load(name);
        ASSERT_TRUE(clip);
        EXPECT_LT(SeamJump(*clip), 4.0) << name;
    }
}

}  // namespace
}  // namespace engine
