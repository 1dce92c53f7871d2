/*
 * Checks the sound system from its stored settings through to the mixer and the sources that play.
 * Tests build a system with MakeSystem, act on it, and read back three things: mixer parameters in
 * decibels through Param, log lines, and the "sound" events of the trace. A stored record has to
 * be in OfflineData before MakeSystem, because the settings are loaded when the system starts.
 * Taking the trace also empties it, so a test takes it once for the events it wants to compare.
 */
#include "game/audio/sound_system.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/audio/audio_types.h"
#include "game/audio/sound_trigger.h"
#include "game/core/core_types.h"
#include "game/platform/game_application.h"
#include "game/platform/game_application_desktop.h"
#include "game/platform/offline_data.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {
namespace {

// The game's own mixer and source templates, clips made here (or the synthesised ones).
class SoundSystemTest : public GameTest {
protected:
    SoundSystemTest()
        : GameTest(
              {DRIZZLE_ASSETS_DIR, {std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"}}) {
        GeneralGame::RegisterAudioTypes();
        GeneralGame::RegisterCoreTypes();
    }

    // A sound system whose clips last `seconds` each; started (settings loaded) unless told not to.
    SoundSystem* MakeSystem(float seconds = 0.1f, bool start = true) {
        engine::SceneObject* object = engine::SceneObject::Create("SoundSystem");
        auto* music = engine::SceneObject::Create("MusicPlayer", &object->GetTransform())
                          ->AddComponent<engine::AudioSource>();
        // The music source must stay silent until PlayBGM, or it would sound in tests that start
        // no music.
        music->playOnAwake = false;
        auto* sound = object->AddComponent<SoundSystem>();
        sound->Mixer = engine::Resources::Load<engine::AudioMixer>("Audio/GameMixer");
        sound->MusicPlayer = music;
        sound->SFXPlayerPreb = engine::Resources::Load<engine::Template>("Audio/SFXPlayer");
        sound->AmbPlayerPreb = engine::Resources::Load<engine::Template>("Audio/AmbPlayer");
        // One channel at 48000 samples a second, so 0.1 s gives 4800 samples, each 0.2.
        auto clip = engine::AudioClip::Create(
            "beep", std::vector<float>(static_cast<size_t>(seconds * 48000), 0.2f), 1, 48000);
        // Every id shares the one clip, so any id inside the table can play and only ids outside
        // it find nothing.
        sound->clips.assign(SOUND_ID_COUNT, clip);
        // The frame comes last because the mixer, templates and clips must be in place when the
        // system starts.
        if (start) Frames(1);
        return sound;
    }
    // A parameter the mixer does not have reads as 999, far from the values expected here, so it
    // fails the comparison instead of passing as 0 dB.
    float Param(SoundSystem* sound, const char* name) {
        return sound->Mixer->GetFloat(name).value_or(999.0f);
    }
    std::vector<std::string> PlayedIds() {
        std::vector<std::string> ids;
        for (const auto& e : TakeTrace("sound")) ids.push_back(e["id"].get<std::string>());
        return ids;
    }
};

TEST_F(SoundSystemTest, WithNoStoredRecordEveryChannelStartsAtZeroDecibels) {
    SoundSystem* sound = MakeSystem();
    EXPECT_EQ(Param(sound, SoundSystem::MUSIC_VOLUME), 0.0f);
    EXPECT_EQ(Param(sound, SoundSystem::SFX_VOLUME), 0.0f);
    EXPECT_EQ(Param(sound, SoundSystem::AMB_VOLUME), 0.0f);
    EXPECT_TRUE(sound->IsMusicEnable() && sound->IsSFXEnable() && sound->IsAmbEnable());
}

TEST_F(SoundSystemTest, StoredRecordWithEffectsAndAmbienceOffSilencesThem) {
    Quillo::OfflineData::SetString(
        SoundSystem::AUDIO_SETTING,
        R"({"sfxVolume":1,"musicVolume":0.5,"ambVolume":1,"musicEnabled":true,"sfxEnabled":false,)"
        R"("ambEnabled":false})");
    SoundSystem* sound = MakeSystem();
    // A channel that is off sits at -80 dB although its stored volume is 1; the enabled music at
    // volume 0.5 gets (0.5 - 1) * 80 = -40 dB.
    EXPECT_EQ(Param(sound, SoundSystem::SFX_VOLUME), -80.0f);
    EXPECT_EQ(Param(sound, SoundSystem::AMB_VOLUME), -80.0f);
    EXPECT_EQ(Param(sound, SoundSystem::MUSIC_VOLUME), -40.0f);
}

TEST_F(SoundSystemTest, StoredTextThatIsNotARecordFallsBackWithAWarning) {
    // A null `reported` means the text is accepted and nothing at all may be logged. In the third
    // case only the field of the wrong type falls back, and the warning names it with its value.
    struct Case {
        const char* stored;
        bool musicEnabled;
        const char* reported;
    };
    const Case cases[] = {
        {"{not json", true, "not valid JSON; using the defaults"},
        {"[true]", true, "not a JSON object; using the defaults"},
        {R"({"musicEnabled": "no", "sfxEnabled": false})", true, "'musicEnabled' is \"no\""},
        {R"({"musicEnabled": false})", false, nullptr},
    };
    for (const Case& c : cases) {
        // Lines from the previous case would otherwise satisfy, or spoil, this case's log check.
        log.lines.clear();
        Quillo::OfflineData::SetString(SoundSystem::AUDIO_SETTING, c.stored);
        SoundSystem* sound = MakeSystem();
        EXPECT_EQ(sound->IsMusicEnable(), c.musicEnabled) << c.stored;
        if (c.reported) {
            EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.reported, "[SoundSystem]")) << c.stored;
        } else {
            EXPECT_TRUE(log.lines.empty()) << c.stored;
        }
        // The system goes at once, not at the end of a frame, so the next case starts its own with
        // none left over from this one.
        engine::SceneObject::DestroyImmediate(&sound->GetSceneObject());
    }
}

TEST_F(SoundSystemTest, VolumesMapLinearlyOntoDecibels) {
    const std::pair<float, float> table[] = {
        {1.0f, 0.0f}, {0.75f, -20.0f}, {0.5f, -40.0f}, {0.0f, -80.0f}, {1.25f, 20.0f}};
    // The mapping is (volume - 1) * 80: 0.75 gives -20 and 0 gives -80. It is not clamped at the
    // top, so 1.25 gives +20.
    for (auto [volume, decibels] : table)
        EXPECT_FLOAT_EQ(SoundSystem::processMixerValue(volume), decibels) << volume;

    SoundSystem* sound = MakeSystem();
    sound->OnMasterVolumeChange(0.25f);
    EXPECT_EQ(Param(sound, SoundSystem::MASTER_VOLUME), -60.0f);
    sound->OnVolumeChanged(SoundType::AMBIENCE, 0.5f);
    // With the last argument false the mixer moves to -40 dB while the stored effects volume stays
    // at 1.
    sound->OnVolumeChangeByPercent(SoundType::SFX, 0.5f, false);
    EXPECT_EQ(Param(sound, SoundSystem::AMB_VOLUME), -40.0f);
    EXPECT_EQ(Param(sound, SoundSystem::SFX_VOLUME), -40.0f);
    EXPECT_FLOAT_EQ(sound->Setting().sfxVolume, 1.0f) << "a percent change is stored only when forced";
    // Both looping channels drop to four fifths of their own volume: ambience from 0.5 to 0.4 (-48
    // dB), music from 1 to 0.8 (-16 dB). Resuming goes back to the set volume, so ambience returns
    // to -40 and not to 0.
    sound->ReduceLoopTypeVolume();
    EXPECT_FLOAT_EQ(Param(sound, SoundSystem::AMB_VOLUME), SoundSystem::processMixerValue(0.4f));
    EXPECT_FLOAT_EQ(Param(sound, SoundSystem::MUSIC_VOLUME), SoundSystem::processMixerValue(0.8f));
    sound->ResumeLoopTypeVolume();
    EXPECT_EQ(Param(sound, SoundSystem::AMB_VOLUME), -40.0f);
    // Lowering the music takes it to three quarters: volume 1 becomes 0.75, which is -20 dB.
    sound->LowerBGMVolume();
    EXPECT_EQ(Param(sound, SoundSystem::MUSIC_VOLUME), -20.0f);
    sound->ResumeBGMVolume();
    EXPECT_EQ(Param(sound, SoundSystem::MUSIC_VOLUME), 0.0f);
}

TEST_F(SoundSystemTest, VolumeOfADisabledChannelIsStoredButNotHeard) {
    SoundSystem* sound = MakeSystem();
    sound->OnEnableMusic(false);
    sound->OnMusicVolumeChange(0.5f, true);
    EXPECT_FLOAT_EQ(sound->Setting().musicVolume, 0.5f);
    EXPECT_EQ(Param(sound, SoundSystem::MUSIC_VOLUME), -80.0f);
    // Lowering must not lift a silent channel: three quarters of 0.5 would map to -50 dB, which is
    // louder than -80.
    sound->LowerBGMVolume();
    EXPECT_EQ(Param(sound, SoundSystem::MUSIC_VOLUME), -80.0f);
    sound->OnEnableMusic(true);
    EXPECT_EQ(Param(sound, SoundSystem::MUSIC_VOLUME), -40.0f);

    sound->OnSoundStatusChanged(SoundType::AMBIENCE, false);
    // The value 7 is cast on purpose to reach the branch for a type that is neither music nor
    // ambience.
    sound->OnSoundStatusChanged(static_cast<SoundType>(7), false);
    EXPECT_FALSE(sound->IsAmbEnable());
    EXPECT_FALSE(sound->IsSFXEnable()) << "any other type is the effects";
    EXPECT_TRUE(sound->IsMusicEnable());
}

TEST_F(SoundSystemTest, EffectsStartedTogetherUseTheirOwnSourcesWhichAreReusedOnceDone) {
    SoundSystem* sound = MakeSystem(0.1f);
    engine::AudioSource* a = sound->PlaySFX(SoundIDs::UI_ACCEPT);
    engine::AudioSource* b = sound->PlaySFX(SoundIDs::UI_BACK);
    // The plain integer form takes the same ids: 7 is UI_BACK, which is why that name appears
    // twice in the played list below.
    engine::AudioSource* c = sound->PlaySFX(7);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(a->GetTransform().Parent(), &sound->GetTransform());
    EXPECT_FALSE(a->loop);
    // Ten frames outlast the 0.1 s clips, so all three sources are free again and the next effect
    // needs no new one.
    Frames(10);
    EXPECT_FALSE(a->IsPlaying() || b->IsPlaying() || c->IsPlaying());
    EXPECT_EQ(sound->PlaySFX(SoundIDs::WIN), a) << "the first free source in the pool";
    EXPECT_EQ(sound->GetTransform().ChildCount(), 4u)
        << "music player and three effect sources: pools never shrink";
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"UI_ACCEPT", "UI_BACK", "UI_BACK", "WIN"}));
}

TEST_F(SoundSystemTest, IdsOutsideTheClipTablePlayNothingQuietly) {
    SoundSystem* sound = MakeSystem();
    // Clearing the log after the system has started leaves only what the three calls below might
    // write.
    log.lines.clear();
    // The table holds 37 clips, ids 0 to 36, so 37 is the first id past its end.
    EXPECT_EQ(sound->PlaySFX(37), nullptr);
    EXPECT_EQ(sound->PlaySFX(SoundIDs::EMPTY), nullptr);
    EXPECT_EQ(sound->PlayBGM(99), nullptr);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(PlayedIds().empty());
}

TEST_F(SoundSystemTest, RandomEffectReachesBothEndsOfItsRange) {
    SoundSystem* sound = MakeSystem();
    std::set<std::string> seen;
    // If the three ids are equally likely, the chance that 60 draws miss one of them is below one
    // in ten billion. The exact set comparison also fails on an id outside the range.
    for (int i = 0; i < 60; ++i) sound->PlayRandomSFX(SoundIDs::SFX_HIT_1, SoundIDs::SFX_HIT_3);
    for (const std::string& id : PlayedIds()) seen.insert(id);
    EXPECT_EQ(seen, (std::set<std::string>{"SFX_HIT_1", "SFX_HIT_2", "SFX_HIT_3"}));
}

TEST_F(SoundSystemTest, MusicLoopsOnItsOneSource) {
    SoundSystem* sound = MakeSystem();
    engine::AudioSource* music = sound->PlayBGM(SoundIDs::BGM);
    EXPECT_EQ(music, sound->MusicPlayer.Get());
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(sound->PlayBGM(SoundIDs::WIN), music) << "a new track replaces the old";
    auto sounds = TakeTrace("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["channel"], "MUSIC");
    EXPECT_EQ(sounds[0]["loop"], true);
}

TEST_F(SoundSystemTest, WaterLoopRestartsItsOwnSource) {
    SoundSystem* sound = MakeSystem();
    sound->OnStopWaterLoop();  // nothing to stop yet
    sound->OnPlayWaterLoop();
    // Child 0 is the music player made by MakeSystem; child 1 is the ambience source that the
    // first water loop created.
    engine::AudioSource* water =
        sound->GetTransform().Child(1)->GetSceneObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->IsPlaying());
    EXPECT_TRUE(water->loop);
    Frames(30);
    EXPECT_TRUE(water->IsPlaying()) << "it loops past its clip's length";
    sound->OnStopWaterLoop();
    EXPECT_FALSE(water->IsPlaying());
    sound->OnPlayWaterLoop();
    EXPECT_TRUE(water->IsPlaying());
    // Still the music player and one ambience source: the second start reused the stopped source.
    EXPECT_EQ(sound->GetTransform().ChildCount(), 2u);
    auto sounds = TakeTrace("sound");
    // One event for each start; the clip coming round again while looping adds none.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1]["id"], "SFX_WATER_LOOP");
    EXPECT_EQ(sounds[1]["channel"], "AMBIENCE");
}

TEST_F(SoundSystemTest, TemplateWithoutASourceIsReported) {
    SoundSystem* sound = MakeSystem();
    // The template holds nothing but a name, so a copy of it has no AudioSource to play through.
    auto empty = std::make_shared<engine::Template>(engine::Json{{"name", "Nothing"}}, "Nothing");
    sound->SFXPlayerPreb = empty;
    sound->AmbPlayerPreb = empty;
    EXPECT_EQ(sound->PlaySFX(SoundIDs::WIN), nullptr);
    EXPECT_EQ(sound->PlayAmbience(SoundIDs::SFX_WATER_LOOP, true), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "SFXPlayerPreb had issue", "[SoundSystem]"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "AmbPlayerPreb had issue", "[SoundSystem]"));
    // The rejected copies need a frame to go; after it only the music player is left as a child.
    Frames(1);
    EXPECT_EQ(sound->GetTransform().ChildCount(), 1u) << "the useless copies are not kept";
}

TEST_F(SoundSystemTest, SettingsAreSavedAtPauseAndAtQuit) {
    SoundSystem* sound = MakeSystem();
    sound->OnEnableSFX(false);
    EXPECT_FALSE(Quillo::OfflineData::ContainsKey(SoundSystem::AUDIO_SETTING)) << "nothing saves on a toggle";
    engine->SendApplicationPause(true);
    // The whole text is compared, so the order of the fields and the form of the numbers are fixed
    // here as well.
    EXPECT_EQ(Quillo::OfflineData::GetString(SoundSystem::AUDIO_SETTING),
              R"({"sfxVolume":1.0,"musicVolume":1.0,"ambVolume":1.0,"musicEnabled":true,"sfxEnabled":false,)"
              R"("ambEnabled":true})");
    // This change comes after the save at pause, so only a second save at quit can put it in the
    // store.
    sound->OnEnableAmb(false);
    engine->SendApplicationQuit();
    EXPECT_NE(Quillo::OfflineData::GetString(SoundSystem::AUDIO_SETTING).find("\"ambEnabled\":false"),
              std::string::npos)
        << "a window closed without a pause still keeps the choice";
}

TEST_F(SoundSystemTest, ReturnedSourceKeepsItsLocalPose) {
    SoundSystem* sound = MakeSystem();
    engine::AudioSource* source = sound->PlaySFX(SoundIDs::WIN);
    engine::SceneObject* mover = engine::SceneObject::Create("Mover");
    mover->GetTransform().SetPosition({10, 0, 0});
    // The false keeps local values instead of the world pose. Under the mover at x = 10 the source
    // then stands at (10, 1, 0) in the world, and the return must keep the local (0, 1, 0), not
    // that world position.
    source->GetTransform().SetParent(&mover->GetTransform(), false);
    source->GetTransform().SetLocalPosition({0, 1, 0});
    sound->ReturnAudioSource(&source->GetTransform());
    EXPECT_EQ(source->GetTransform().Parent(), &sound->GetTransform());
    EXPECT_EQ(source->GetTransform().LocalPosition(), engine::Vec3(0, 1, 0));
}

TEST_F(SoundSystemTest, TriggerPlaysItsSoundAndHaptic) {
    // The returned pointer is not needed: the trigger has to find the running system by itself.
    MakeSystem();
    Quillo::GameApplication::SetPlatformImplementation(std::make_shared<Quillo::GameApplicationDesktop>());
    auto* trigger = engine::SceneObject::Create("Button")->AddComponent<SoundTrigger>();
    // A new trigger has the EMPTY sound and no haptic, so this first call must add neither event.
    trigger->TriggerSFX();
    trigger->soundID = SoundIDs::UI_ACCEPT;
    trigger->shouldTriggerHaptic = true;
    trigger->hapticType = Quillo::UIFeedbackType::ImpactMedium;
    trigger->TriggerSFX();
    // The trace is taken once and then split by kind, because a second take would not find the
    // events again.
    auto events = TakeTrace();
    auto sounds = OfKind(events, "sound");
    auto haptics = OfKind(events, "haptic");
    ASSERT_EQ(sounds.size(), 1u) << "EMPTY plays nothing";
    EXPECT_EQ(sounds[0]["id"], "UI_ACCEPT");
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(haptics[0]["type"], "ImpactMedium");
}

TEST_F(SoundSystemTest, TheGameSoundSystemPlaysEverySynthesisedClip) {
    engine::SceneObject* object =
        engine::Instantiate(engine::Resources::Load<engine::Template>("Audio/SoundSystem"));
    ASSERT_NE(object, nullptr) << "the template and its 37 clips load";
    auto* sound = object->GetComponent<SoundSystem>();
    ASSERT_EQ(sound->clips.size(), static_cast<size_t>(SOUND_ID_COUNT));
    Frames(1);
    for (int id = 0; id < SOUND_ID_COUNT; ++id) {
        ASSERT_TRUE(sound->clips[static_cast<size_t>(id)]) << SoundIDName(id);
        EXPECT_EQ(sound->clips[static_cast<size_t>(id)]->Name(), SoundIDName(id))
            << "clip order is SoundIDs order";
        EXPECT_GT(sound->clips[static_cast<size_t>(id)]->Length(), 0.05) << SoundIDName(id);
        // Music goes through its own source. No frame runs in this loop, so effects begun earlier
        // keep their sources and the pool grows as it goes.
        engine::AudioSource* source =
            id == static_cast<int>(SoundIDs::BGM) ? sound->PlayBGM(id) : sound->PlaySFX(id);
        ASSERT_NE(source, nullptr) << SoundIDName(id);
        EXPECT_TRUE(source->IsPlaying()) << SoundIDName(id);
    }
    std::vector<std::string> expected;
    for (int id = 0; id < SOUND_ID_COUNT; ++id) expected.push_back(SoundIDName(id));
    EXPECT_EQ(PlayedIds(), expected);
    // BGM was the one track given to PlayBGM, so the player still holds its clip.
    EXPECT_GE(sound->MusicPlayer->clip->Length(), 30.0) << "the music is a loop of at least 30 seconds";
}

}  // namespace
}  // namespace game_test
