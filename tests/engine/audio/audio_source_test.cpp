/*
 * Drives audio sources through the shared fixture: the tests give a source a clip, step the engine
 * with Frames or pull samples with Mix, then check the play state, the playback position and the
 * number of playing sources. The timing tests count in frames of 1/60 s, so a clip's length in
 * seconds times 60 gives the frame on which it ends. The last test loads its source from a
 * template instead of building it in code.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/core/data_loader.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace engine {
namespace {

using test::AudioTest;

// Without an output device, playback runs on the frames' real time.
TEST_F(AudioTest, HeadlessPlaybackLastsAsLongAsTheClip) {
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        float timeScale;
        int playingUntil;  // last frame (of 1/60 s) it still plays; -1: for ever
    };
    // Half a second is 30 frames, so frame 29 is the last on which the clip still plays; at pitch
    // 2 it is over after 15, so 14 is the last.
    const Case cases[] = {
        {"half a second", false, 1.0f, 1.0f, 29},
        {"double speed ends in half the time", false, 2.0f, 1.0f, 14},
        {"paused game time does not hold sound back", false, 1.0f, 0.0f, 29},
        {"looping", true, 1.0f, 1.0f, -1},
    };
    const auto clip = Constant(0.5, {0.1f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = Source(clip, c.loop);
        source->pitch = c.pitch;
        source->Play();
        for (int frame = 1; frame <= 90; ++frame) {
            Frames(1);
            const bool expected = c.playingUntil < 0 || frame <= c.playingUntil;
            ASSERT_EQ(source->IsPlaying(), expected) << "frame " << frame;
        }
        if (c.loop) {
            // 90 frames are 1.5 s, three whole turns of the 0.5 s clip, so the position must have
            // wrapped back to 0.
            EXPECT_NEAR(source->PlaybackTime(), std::fmod(90.0 / 60.0, 0.5), 1e-3);
        }
        SceneObject::DestroyImmediate(&source->GetSceneObject());
    }
    // The time scale is global state, so it goes back to 1 for the tests that run later in this
    // process.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndStopStartsOver) {
    AudioSource* source = Source(Constant(1.0, {0.1f}));
    source->Play();
    Frames(30);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Two seconds, twice the clip's length: a pause that let time run on would have ended the clip
    // here.
    Frames(120);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.5, 1e-3);
    // 30 of the clip's 60 frames are left; the 31st is one to spare.
    Frames(31);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->SetPlaybackTime(0.25);
    EXPECT_NEAR(source->PlaybackTime(), 0.25, 1e-6);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0.0);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipUntilTheirOwnEnd) {
    AudioSource* source = Source(nullptr);
    source->PlayOneShot(Constant(0.25, {0.1f}));
    source->PlayOneShot(Constant(0.5, {0.1f}), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    // 16 frames are 0.267 s, past the first shot's 0.25 s but short of the second's 0.5 s. The 15
    // after them make 31, past both.
    Frames(16);
    EXPECT_TRUE(source->IsPlaying());
    Frames(15);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(Constant(1.0, {0.1f}));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingStopsAndSilences) {
    SceneObject* object = SceneObject::Create("Music");
    object->SetActive(false);
    // The component joins an inactive object, so its clip and loop flag are in place before
    // SetActive(true) starts it; there is no call to Play.
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Constant(1.0, {0.5f});
    source->loop = true;
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(Mix(4)[0], 0.5f);

    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(System().PlayingCount(), 0u);
    EXPECT_FLOAT_EQ(Mix(4)[0], 0.0f);
    source->PlayOneShot(Constant(1.0, {0.5f}));  // nothing plays on a disabled source
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DestroyedSourcesLeaveTheMix) {
    // Looping, so the source cannot drop out of the mix by reaching its end; destroying it has to
    // be the cause.
    AudioSource* source = Source(Constant(1.0, {0.5f}), true);
    source->Play();
    SceneObject::Destroy(&source->GetSceneObject());
    Frames(1);
    EXPECT_EQ(System().PlayingCount(), 0u);
    EXPECT_FLOAT_EQ(Mix(4)[0], 0.0f);
}

TEST_F(AudioTest, SourcesComeFromTemplatesWithTheirRouting) {
    auto prefab = Resources::Load<Template>("Audio/SfxPlayer");
    ASSERT_TRUE(prefab);
    SceneObject* object = Instantiate(prefab, nullptr);
    ASSERT_TRUE(object);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->IsPlaying());
    // Compares pointers: the template's source must share the very mixer that Resources hands out,
    // so that a volume set there reaches it.
    EXPECT_EQ(source->mixer, Resources::Load<AudioMixer>("Audio/GameMixer"));
    EXPECT_EQ(source->outputGroup, "SFX");
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
}

}  // namespace
}  // namespace engine
