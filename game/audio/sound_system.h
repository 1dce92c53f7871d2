// Plays every sound of the game through the mixer and owns the player's audio settings.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "game/audio/audio_setting.h"
#include "game/audio/sound_ids.h"
#include "game/platform/singletons.h"

// Music plays on the one MusicPlayer; effects and ambience on pools of sources copied from the
// two templates, which only grow (a pool holds as many sources as ever played at once). Volumes
// 0...1 map linearly onto -80...0 dB of the mixer's four exposed parameters. The settings are
// loaded at start and saved at every app pause and when the game quits (a desktop window can be
// closed without a pause). Every clip played writes a `sound` trace event.
class SoundSystem : public SingletonComponent<SoundSystem> {
public:
    static constexpr const char* MASTER_VOLUME = "MasterVolume";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* SFX_VOLUME = "SFXVolume";
    static constexpr const char* AMB_VOLUME = "AmbienceVolume";
    static constexpr const char* AUDIO_SETTING = "audio_settings";
    static constexpr float MIN_MIXER_VALUE = -80.0f;
    static constexpr const char* TAG = "[SoundSystem]";

    std::shared_ptr<engine::AudioMixer> Mixer;
    engine::Ref<engine::AudioSource> MusicPlayer;
    std::shared_ptr<engine::Template> SFXPlayerPreb;
    std::shared_ptr<engine::Template> AmbPlayerPreb;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    // Each returns the source that plays, or none (an id outside the clip table, no source).
    engine::AudioSource* PlayBGM(SoundIDs id);
    engine::AudioSource* PlayBGM(int id);
    engine::AudioSource* PlayAmbience(SoundIDs id, bool loop);
    engine::AudioSource* PlayAmbience(int id, bool loop);
    engine::AudioSource* PlaySFX(SoundIDs id);
    engine::AudioSource* PlaySFX(int id);
    // An id drawn uniformly from from...to, both included.
    engine::AudioSource* PlayRandomSFX(SoundIDs from, SoundIDs to);
    engine::AudioSource* PlayRandomSFX(int from, int to);
    void OnPlayWaterLoop();
    void OnStopWaterLoop();
    // Takes back a pooled source that a caller moved to follow something (local values kept).
    void ReturnAudioSource(engine::Transform* source);

    bool IsMusicEnable() const { return setting.musicEnabled; }
    bool IsSFXEnable() const { return setting.sfxEnabled; }
    bool IsAmbEnable() const { return setting.ambEnabled; }
    const AudioSetting& Setting() const { return setting; }

    void OnEnableMusic(bool on);
    void OnEnableSFX(bool on);
    void OnEnableAmb(bool on);
    void OnSoundStatusChanged(SoundType type, bool on);
    void OnMusicVolumeChange(float value, bool settingChange);
    void OnSFXVolumeChange(float value, bool settingChange);
    void OnAmbVolumeChange(float value, bool settingChange);
    void OnVolumeChanged(SoundType type, float volume);
    void OnVolumeChangeByPercent(SoundType type, float percent, bool forceSettingChange);
    void ReduceLoopTypeVolume();
    void ResumeLoopTypeVolume();
    void LowerBGMVolume();
    void ResumeBGMVolume();
    void OnMasterVolumeChange(float value);
    void SaveSetting();

    // dB = volume × 80 − 80: linear in decibels, not clamped.
    static float processMixerValue(float volume) { return volume * 80.0f - 80.0f; }

    void Start() override;
    // Sources made before a level plays (four effects, one ambience), so its first sounds make none.
    void PrepareSources();
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    using Pool = std::optional<std::vector<engine::Ref<engine::AudioSource>>>;

    engine::AudioSource* Play(SoundType type, int id, bool loop);
    engine::AudioSource* FreeSource(Pool& pool, const std::shared_ptr<engine::Template>& preb,
                                    const char* problem);
    engine::AudioSource* AddSource(Pool& pool, const std::shared_ptr<engine::Template>& preb,
                                   const char* problem);
    void LoadSetting();
    void SetMixer(const char* parameter, float volume);
    // Sets a channel's parameter to `volume` when the channel is on.
    void ApplyIfEnabled(bool on, const char* parameter, float volume);

    Pool sfxPool;
    Pool ambPool;
    AudioSetting setting;
    engine::Ref<engine::AudioSource> waterAudio;
};
