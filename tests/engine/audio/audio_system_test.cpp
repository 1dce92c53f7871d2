/*
 * Checks the mixed samples themselves. MixTest routes sources through a mixer with two groups, and
 * the tests pull interleaved stereo with Mix and compare it with values worked out by hand for
 * summing, volumes, ramps, clip ends, looping and resampling. Left samples sit at even indices, so
 * out[2 * i] is frame i on the left. The last test sets an output of its own, after which playback
 * advances by the frames that output asks for.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include "../core/log_capture.h"
#include "audio_fixture.h"

namespace engine {
namespace {

using test::AudioTest;

// Gives the tests a mixer whose master and two groups expose their volumes under the names passed
// to SetFloat. The mixer has a default member initialiser, which runs before the constructor body,
// so the body can already use it.
class MixTest : public AudioTest {
protected:
    MixTest() {
        mixer->master.exposedAs = "MasterVolume";
        mixer->AddGroup("Music", {}, "MusicVolume");
        mixer->AddGroup("SFX", {}, "SFXVolume");
    }
    AudioSource* Routed(std::shared_ptr<AudioClip> clip, const char* group) {
        AudioSource* source = Source(std::move(clip), true);
        source->mixer = mixer;
        source->outputGroup = group;
        source->Play();
        return source;
    }
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
};

TEST_F(MixTest, TwoSourcesAddUpChannelByChannel) {
    Source(Constant(1.0, {0.25f}), true)->Play();             // mono: both sides
    Source(Constant(1.0, {0.125f, -0.0625f}), true)->Play();  // stereo: kept apart
    auto out = Mix(256);
    for (size_t i = 0; i < 256; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], 0.375f) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], 0.1875f) << i;
    }
}

TEST_F(MixTest, GroupVolumesAndSourceVolumeScaleEachSource) {
    // Volumes are set before the first Mix, and the test expects that block to start at them, with
    // no ramp from the defaults.
    Routed(Constant(1.0, {0.4f}), "Music")->volume = 0.5f;
    Routed(Constant(1.0, {0.4f}), "SFX");
    mixer->SetFloat("MasterVolume", -6.0206f);  // × 0.5
    mixer->SetFloat("MusicVolume", -20.0f);     // × 0.1
    mixer->SetFloat("SFXVolume", 0.0f);
    // Music 0.4 × 0.5 × 0.1 × 0.5 plus effects 0.4 × 1 × 0.5.
    auto out = Mix(64);
    EXPECT_NEAR(out[0], 0.01f + 0.2f, 1e-5f);
    EXPECT_NEAR(out[127], 0.01f + 0.2f, 1e-5f);

    mixer->SetFloat("SFXVolume", -80.0f);
    mixer->SetFloat("MusicVolume", -80.0f);
    Mix(AudioSystem::BLOCK_FRAMES);  // the change ramps in over one block
    out = Mix(64);
    // By the decibel formula -80 dB is still a factor of 0.0001; the exact comparison with 0
    // demands that this level be full silence.
    EXPECT_EQ(out[0], 0.0f);
}

TEST_F(MixTest, AVolumeChangeRampsInsteadOfJumping) {
    Routed(Constant(1.0, {1.0f}), "Music");
    // Gets the source sounding at full gain, so that the change below has a level to ramp down
    // from.
    Mix(16);
    mixer->SetFloat("MusicVolume", -80.0f);
    auto out = Mix(AudioSystem::BLOCK_FRAMES);
    EXPECT_NEAR(out[0], 1.0f, 1e-3f);
    // With two samples per frame, index BLOCK_FRAMES is the left sample of the block's middle
    // frame, and 2 * BLOCK_FRAMES - 2 that of its last.
    EXPECT_NEAR(out[AudioSystem::BLOCK_FRAMES], 0.5f, 1e-2f);  // halfway through the block
    EXPECT_NEAR(out[2 * AudioSystem::BLOCK_FRAMES - 2], 0.0f, 1e-2f);
}

TEST_F(MixTest, ClipsEndOnTheirLastFrameAndLoopsWrapAround) {
    std::vector<float> ramp(1000);
    // Starts at 0.001 rather than 0, so that the first frame after a wrap can be told from
    // silence.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i + 1) / 1000.0f;
    auto clip = AudioClip::Create("ramp", ramp, 1, 48000);
    AudioSource* once = Source(clip);
    once->Play();
    auto out = Mix(1024);
    EXPECT_FLOAT_EQ(out[2 * 999], 1.0f);
    EXPECT_EQ(out[2 * 1000], 0.0f);
    EXPECT_FALSE(once->IsPlaying());

    once->loop = true;
    once->Play();
    out = Mix(1024);
    // The second Play starts from the beginning again, so output frame 1000 is the clip's frame 0
    // on its second round.
    EXPECT_FLOAT_EQ(out[2 * 1000], 0.001f);
    EXPECT_TRUE(once->IsPlaying());
}

TEST_F(MixTest, ClipsAtAnotherRateAreResampledOnTheFly) {
    // 100 frames at 24 kHz last 200 frames at 48 kHz; between two samples, their midpoint.
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
    AudioSource* source = Source(AudioClip::Create("slow", ramp, 1, 24000));
    source->Play();
    auto out = Mix(256);
    // Output frame 10 falls on clip frame 5, which holds 0.05; frame 11 falls on 5.5, midway
    // between 0.05 and 0.06. Frame 200 would be clip frame 100, one past the last.
    EXPECT_FLOAT_EQ(out[2 * 10], 0.05f);
    EXPECT_FLOAT_EQ(out[2 * 11], 0.055f);
    EXPECT_NE(out[2 * 197], 0.0f);
    EXPECT_EQ(out[2 * 200], 0.0f);
    EXPECT_FALSE(source->IsPlaying());

    // Looping, the frame after the last one blends back into the first.
    source->loop = true;
    source->Play();
    out = Mix(256);
    // Output frame 199 is clip position 99.5, halfway from the last sample, 0.99, to the first, 0:
    // 0.495. Frames 200 and 202 are then clip frames 0 and 1.
    EXPECT_FLOAT_EQ(out[2 * 199], 0.495f);
    EXPECT_FLOAT_EQ(out[2 * 200], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 202], 0.01f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(MixTest, AMissingGroupIsReportedOncePlaysThroughTheMaster) {
    LogCapture log;
    Routed(Constant(1.0, {0.5f}), "Voices");
    mixer->SetFloat("MasterVolume", -6.0206f);
    // Mixed twice so that a warning given on each mix would be counted as two.
    Mix(64);
    auto out = Mix(64);
    EXPECT_NEAR(out[0], 0.25f, 1e-5f);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("no group 'Voices'"), std::string::npos);
}

// Stands for a device: wants a fixed number of frames each frame and keeps what it gets.
class CaptureOutput : public AudioOutput {
public:
    int SampleRate() const override { return 44100; }
    size_t FramesWanted() override { return 2000; }
    void Write(const float* frames, size_t count) override {
        // count is in stereo frames, so twice as many floats are copied.
        written.insert(written.end(), frames, frames + count * 2);
    }
    std::vector<float> written;
};

TEST_F(MixTest, WithAnOutputPlaybackFollowsWhatTheOutputTakes) {
    auto output = std::make_unique<CaptureOutput>();
    // Ownership moves into the audio system on the next line; the reference keeps the captured
    // samples within reach.
    CaptureOutput& capture = *output;
    System().SetOutput(std::move(output));
    EXPECT_EQ(System().SampleRate(), 44100);
    // 0.1 s at 44100 Hz is 4410 frames, taken 2000 at a time: the clip spans two full steps and
    // ends 410 frames into the third.
    AudioSource* source = Source(Constant(0.1, {0.5f}, 44100));
    source->Play();
    Frames(1);
    ASSERT_EQ(capture.written.size(), 4000u);
    EXPECT_FLOAT_EQ(capture.written[3999], 0.5f);
    EXPECT_NEAR(source->PlaybackTime(), 2000.0 / 44100.0, 1e-9);
    Frames(2);  // 6000 frames taken: past the clip's 4410
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(capture.written[2 * 4410], 0.0f);
}

}  // namespace
}  // namespace engine
