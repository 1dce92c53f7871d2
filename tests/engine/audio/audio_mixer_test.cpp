/*
 * Checks how volumes in decibels become gains and how mixer groups combine them. A group's gain is
 * its own volume times those of the groups above it, up to the master, and parameters reach groups
 * by their exposed names. The fixture builds such a tree in code, while the later tests load
 * mixers as assets, where faulty data has to give no mixer and one logged error.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include "../core/log_capture.h"
#include "audio_fixture.h"
#include "engine/audio/audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

TEST(Decibels, MapToLinearGain) {
    struct Case {
        float decibels, linear;
    };
    // The game's 0-1 volumes land on -80...0 dB: 0.75 is -20 dB, 0.5 is -40 dB.
    const Case cases[] = {{0.0f, 1.0f},         {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {-40.0f, 0.01f},
                          {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},   {-200.0f, 0.0f}, {6.0206f, 2.0f}};
    for (const Case& c : cases) {
        // The tolerance is relative, as the gains span from 2 down to about 1e-4; the added 1e-9
        // leaves some room where the expected gain is 0.
        EXPECT_NEAR(DecibelsToLinear(c.decibels), c.linear, c.linear * 1e-3f + 1e-9f) << c.decibels;
        // -80 and -200 dB both give 0, so the way back is ambiguous there and zero is checked
        // apart below.
        if (c.linear > 0.0f) {
            EXPECT_NEAR(LinearToDecibels(c.linear), c.decibels, 1e-3f);
        }
    }
    EXPECT_EQ(LinearToDecibels(0.0f), -80.0f);
    EXPECT_EQ(LinearToDecibels(1e-9f), -80.0f);
}

class GameMixer : public ::testing::Test {
protected:
    GameMixer() {
        mixer.master.exposedAs = "MasterVolume";
        mixer.AddGroup("Music", {}, "MusicVolume");
        mixer.AddGroup("SFX", {}, "SFXVolume");
        mixer.AddGroup("Ambience", {}, "AmbienceVolume");
        // Sits under SFX and exposes no parameter, so the tests move its gain through SFX and the
        // master.
        mixer.AddGroup("UI", "SFX");
    }
    AudioMixer mixer;
};

TEST_F(GameMixer, ParametersSetTheirGroupsAndMultiplyDownTheTree) {
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -20.0f));
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    // 0.1 for -20 dB times 0.5 from the master.
    EXPECT_NEAR(*mixer.GroupGain("Music"), 0.05f, 1e-5f);
    EXPECT_NEAR(*mixer.GroupGain("SFX"), 0.5f, 1e-5f);
    EXPECT_NEAR(*mixer.GroupGain("UI"), 0.5f, 1e-5f);
    // The empty name stands for the master group.
    EXPECT_NEAR(*mixer.GroupGain(""), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MusicVolume"), -20.0f);

    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -80.0f));
    EXPECT_EQ(*mixer.GroupGain("UI"), 0.0f);
    EXPECT_FALSE(mixer.GroupGain("Voices"));
}

TEST_F(GameMixer, RefusesUnknownParametersAndValuesThatAreNotNumbers) {
    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("VoiceVolume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("VoiceVolume"));
    // UI has no exposed name, and an empty parameter must not match it.
    EXPECT_FALSE(mixer.GetFloat(""));
    mixer.SetFloat("MusicVolume", -10.0f);
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MusicVolume"), -10.0f);
    // The four refused calls above give one warning between them.
    EXPECT_EQ(log.Warnings().size(), 1u);
    // Out of range values are held to the range rather than refused.
    mixer.SetFloat("MusicVolume", 40.0f);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MusicVolume"), 20.0f);
    mixer.SetFloat("MusicVolume", -1000.0f);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MusicVolume"), -80.0f);
}

TEST_F(GameMixer, GroupNamesAreUniqueAndNeedAParent) {
    EXPECT_FALSE(mixer.AddGroup("Music"));
    EXPECT_FALSE(mixer.AddGroup("Voices", "Choir"));
    EXPECT_FALSE(mixer.AddGroup(""));
    // The same name was refused above for want of its parent. It is still free here, so a refused
    // call leaves no group behind.
    EXPECT_TRUE(mixer.AddGroup("Voices", "Music"));
    EXPECT_EQ(mixer.ExposedParameters(),
              (std::vector<std::string>{"MasterVolume", "MusicVolume", "SFXVolume", "AmbienceVolume"}));
}

TEST(AudioMixerData, LoadsGroupsAndParametersFromAnAsset) {
    RegisterAudioTypes();
    Engine engine(test::TestConfig());
    auto mixer = Resources::Load<AudioMixer>("Audio/GameMixer");
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->ExposedParameters(),
              (std::vector<std::string>{"MasterVolume", "MusicVolume", "SFXVolume", "AmbienceVolume"}));
    EXPECT_FLOAT_EQ(*mixer->GetFloat("MusicVolume"), -6.0f);
    EXPECT_NEAR(*mixer->GroupGain("UI"), 0.1f, 1e-6f);
}

TEST(AudioMixerData, RefusesBadDataNamingFileAndFault) {
    RegisterAudioTypes();
    struct Case {
        const char* path;
        const char* fault;
    };
    const Case cases[] = {
        {"Audio/BrokenMixer", "volume"},
        {"Audio/TwiceNamedMixer", "two mixer groups are named 'Music'"},
        {"Audio/TwiceExposedMixer", "two mixer groups expose the parameter 'Volume'"},
    };
    Engine engine(test::TestConfig());
    for (const Case& c : cases) {
        // A new capture for each case, so that the count below covers that case alone.
        LogCapture log;
        EXPECT_FALSE(Resources::Load<AudioMixer>(c.path)) << c.path;
        auto errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_NE(errors[0].find(std::string(c.path) + ".json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace engine
