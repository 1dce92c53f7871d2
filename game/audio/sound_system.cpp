/*
 * Plays sounds by clip index and keeps the mixer in step with the player's audio settings. The
 * public play methods lead to Play, which takes the single music source or a free one from the
 * channel's pool, starts it and emits a trace. The settings record keeps each channel's volume
 * even while that channel is switched off, when the mixer gets 0 instead. It is loaded in Start
 * and written back on pause, on quit or through SaveSetting.
 */
#include "game/audio/sound_system.h"

#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/core/transform.h"
#include "game/platform/logger.h"
#include "game/platform/offline_data.h"

namespace {

void TraceSound(int id, SoundType channel, bool loop) {
    if (!engine::Trace::Enabled()) return;
    engine::Trace::Emit("sound",
                        {{"id", SoundIDName(id)}, {"channel", SoundTypeName(channel)}, {"loop", loop}});
}

constexpr int PREPARED_SFX_SOURCES = 4;

}  // namespace

void SoundSystem::Start() {
    LoadSetting();
}

// Fills the pools ahead of the first sound: with one effect source present, three more are added.
// The counter advances even when AddSource fails, so a bad template logs at most four errors
// instead of looping forever.
void SoundSystem::PrepareSources() {
    auto have = [](const Pool& pool) { return pool ? static_cast<int>(pool->size()) : 0; };
    for (int i = have(sfxPool); i < PREPARED_SFX_SOURCES && SFXPlayerPreb; ++i)
        AddSource(sfxPool, SFXPlayerPreb, "SFXPlayerPreb had issue");
    if (have(ambPool) == 0 && AmbPlayerPreb) AddSource(ambPool, AmbPlayerPreb, "AmbPlayerPreb had issue");
}

// A missing key gives the defaults silently, unreadable text gives them with a warning, and a
// partly bad record keeps its good members. The OnEnable calls at the end push the result to the
// mixer.
void SoundSystem::LoadSetting() {
    std::optional<AudioSetting> stored;
    if (Quillo::OfflineData::ContainsKey(AUDIO_SETTING)) {
        std::string problem;
        stored = AudioSetting::FromJson(Quillo::OfflineData::GetString(AUDIO_SETTING), problem);
        if (!problem.empty()) {
            Quillo::Logger::Warning(
                std::string("Stored \"") + AUDIO_SETTING + "\": " + problem +
                    (stored ? "; those members keep their defaults" : "; using the defaults"),
                TAG);
        }
    }
    setting = stored.value_or(AudioSetting{});
    OnEnableMusic(setting.musicEnabled);
    OnEnableSFX(setting.sfxEnabled);
    OnEnableAmb(setting.ambEnabled);
}

void SoundSystem::OnApplicationPause(bool paused) {
    if (paused) SaveSetting();
}

void SoundSystem::OnApplicationQuit() {
    SaveSetting();
}

void SoundSystem::SaveSetting() {
    Quillo::OfflineData::SetString(AUDIO_SETTING, setting.ToJson());
}

// Without a mixer nothing is sent, but callers have already updated the setting, so it is still
// saved.
void SoundSystem::SetMixer(const char* parameter, float volume) {
    if (Mixer) Mixer->SetFloat(parameter, processMixerValue(volume));
}

// A channel that is off sits at 0 in the mixer, and sending a volume would make it audible again.
// The stored volume is sent when the channel is switched on.
void SoundSystem::ApplyIfEnabled(bool on, const char* parameter, float volume) {
    if (on) SetMixer(parameter, volume);
}

// --- playback ---

engine::AudioSource* SoundSystem::PlayBGM(SoundIDs id) {
    return PlayBGM(static_cast<int>(id));
}
engine::AudioSource* SoundSystem::PlayBGM(int id) {
    return Play(SoundType::MUSIC, id, true);
}
engine::AudioSource* SoundSystem::PlayAmbience(SoundIDs id, bool loop) {
    return PlayAmbience(static_cast<int>(id), loop);
}
engine::AudioSource* SoundSystem::PlayAmbience(int id, bool loop) {
    return Play(SoundType::AMBIENCE, id, loop);
}
engine::AudioSource* SoundSystem::PlaySFX(SoundIDs id) {
    return PlaySFX(static_cast<int>(id));
}
engine::AudioSource* SoundSystem::PlaySFX(int id) {
    return Play(SoundType::SFX, id, false);
}

engine::AudioSource* SoundSystem::PlayRandomSFX(SoundIDs from, SoundIDs to) {
    return PlayRandomSFX(static_cast<int>(from), static_cast<int>(to));
}

// Ids between the two ends are treated as one family, so they must be contiguous in the clip
// table. SFX_IMPACT_1 to SFX_IMPACT_3 asks Range for 11 and 14.
engine::AudioSource* SoundSystem::PlayRandomSFX(int from, int to) {
    return PlaySFX(engine::Random::Range(from, to + 1));
}

// Returns null for an id outside the clip table, which makes EMPTY (-1) a silent no-op, and when
// no source is available. Callers should not hold on to a pooled source for long: once it stops,
// another sound may take it.
engine::AudioSource* SoundSystem::Play(SoundType type, int id, bool loop) {
    if (id < 0 || id >= static_cast<int>(clips.size())) return nullptr;
    engine::AudioSource* source = nullptr;
    if (type == SoundType::MUSIC) {
        // Music has one source, so a new track replaces the current one.
        source = MusicPlayer.Get();
    } else if (type == SoundType::AMBIENCE) {
        source = FreeSource(ambPool, AmbPlayerPreb, "AmbPlayerPreb had issue");
    } else {
        source = FreeSource(sfxPool, SFXPlayerPreb, "SFXPlayerPreb had issue");
    }
    if (!source) return nullptr;
    // Set on every play, because a reused source still has the loop flag of its previous sound.
    source->loop = loop;
    source->clip = clips[static_cast<size_t>(id)];
    source->Play();
    TraceSound(id, type, loop);
    return source;
}

// Returns the first live source that is not playing, or grows the pool. With four sources busy, a
// fifth sound adds a source that later sounds can reuse.
engine::AudioSource* SoundSystem::FreeSource(Pool& pool, const std::shared_ptr<engine::Template>& preb,
                                             const char* problem) {
    if (!pool) pool.emplace();
    for (const engine::Ref<engine::AudioSource>& entry : *pool) {
        engine::AudioSource* source = entry.Get();
        if (!source || source->IsPlaying()) continue;
        // The last user may have moved the source under another object, so it is brought back here
        // before reuse.
        source->GetTransform().SetParent(&GetTransform(), false);
        return source;
    }
    return AddSource(pool, preb, problem);
}

engine::AudioSource* SoundSystem::AddSource(Pool& pool, const std::shared_ptr<engine::Template>& preb,
                                            const char* problem) {
    if (!pool) pool.emplace();
    engine::SceneObject* copy = preb ? engine::Instantiate(preb, &GetTransform()) : nullptr;
    engine::AudioSource* source = copy ? copy->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        Quillo::Logger::Error(problem, TAG);
        // A copy that cannot play would only pile up, one per call.
        if (copy) engine::SceneObject::Destroy(copy);
        return nullptr;
    }
    // Only a copy with an AudioSource gets this far, so failed copies never enter the pool.
    pool->emplace_back(source);
    return source;
}

// The first call takes an ambience source and remembers it; later calls restart that one while it
// exists. If it has gone, or no source was available before, a new one is requested.
void SoundSystem::OnPlayWaterLoop() {
    if (engine::AudioSource* water = waterAudio.Get()) {
        water->Play();
        TraceSound(static_cast<int>(SoundIDs::SFX_WATER_LOOP), SoundType::AMBIENCE, water->loop);
        return;
    }
    waterAudio = PlayAmbience(SoundIDs::SFX_WATER_LOOP, true);
}

void SoundSystem::OnStopWaterLoop() {
    if (engine::AudioSource* water = waterAudio.Get()) water->Stop();
}

// Takes back a source that a caller had attached elsewhere, without waiting for FreeSource to
// reclaim it.
void SoundSystem::ReturnAudioSource(engine::Transform* source) {
    if (source) source->SetParent(&GetTransform(), false);
}

// --- settings ---

void SoundSystem::OnEnableMusic(bool on) {
    setting.musicEnabled = on;
    // Switching off sends 0 but leaves musicVolume alone, so a volume of 0.6 goes to 0 and returns
    // to 0.6 when switched on.
    SetMixer(MUSIC_VOLUME, on ? setting.musicVolume : 0.0f);
}

void SoundSystem::OnEnableSFX(bool on) {
    setting.sfxEnabled = on;
    SetMixer(SFX_VOLUME, on ? setting.sfxVolume : 0.0f);
}

void SoundSystem::OnEnableAmb(bool on) {
    setting.ambEnabled = on;
    SetMixer(AMB_VOLUME, on ? setting.ambVolume : 0.0f);
}

void SoundSystem::OnSoundStatusChanged(SoundType type, bool on) {
    if (type == SoundType::MUSIC) {
        OnEnableMusic(on);
    } else if (type == SoundType::AMBIENCE) {
        OnEnableAmb(on);
    } else {
        OnEnableSFX(on);
    }
}

void SoundSystem::OnMusicVolumeChange(float value, bool settingChange) {
    // When `settingChange` is false the value reaches only the mixer, as a passing change that is
    // not saved.
    if (settingChange) setting.musicVolume = value;
    ApplyIfEnabled(setting.musicEnabled, MUSIC_VOLUME, value);
}

void SoundSystem::OnSFXVolumeChange(float value, bool settingChange) {
    if (settingChange) setting.sfxVolume = value;
    ApplyIfEnabled(setting.sfxEnabled, SFX_VOLUME, value);
}

void SoundSystem::OnAmbVolumeChange(float value, bool settingChange) {
    if (settingChange) setting.ambVolume = value;
    ApplyIfEnabled(setting.ambEnabled, AMB_VOLUME, value);
}

void SoundSystem::OnVolumeChanged(SoundType type, float volume) {
    if (type == SoundType::MUSIC) {
        OnMusicVolumeChange(volume, true);
    } else if (type == SoundType::AMBIENCE) {
        OnAmbVolumeChange(volume, true);
    } else {
        OnSFXVolumeChange(volume, true);
    }
}

// `percent` is a factor, not a number out of 100: a stored 0.8 with 0.5 gives 0.4. When the change
// is forced into the setting, repeated calls compound, to 0.2 on the second; otherwise each starts
// again from 0.8.
void SoundSystem::OnVolumeChangeByPercent(SoundType type, float percent, bool forceSettingChange) {
    if (type == SoundType::MUSIC) {
        OnMusicVolumeChange(setting.musicVolume * percent, forceSettingChange);
    } else if (type == SoundType::AMBIENCE) {
        OnAmbVolumeChange(setting.ambVolume * percent, forceSettingChange);
    } else {
        OnSFXVolumeChange(setting.sfxVolume * percent, forceSettingChange);
    }
}

// Computed from the stored volumes without changing them, so calling it twice lowers nothing
// further: 0.5 gives 0.4 both times, and ResumeLoopTypeVolume restores 0.5.
void SoundSystem::ReduceLoopTypeVolume() {
    ApplyIfEnabled(setting.ambEnabled, AMB_VOLUME, 0.8f * setting.ambVolume);
    ApplyIfEnabled(setting.musicEnabled, MUSIC_VOLUME, 0.8f * setting.musicVolume);
}

void SoundSystem::ResumeLoopTypeVolume() {
    ApplyIfEnabled(setting.ambEnabled, AMB_VOLUME, setting.ambVolume);
    ApplyIfEnabled(setting.musicEnabled, MUSIC_VOLUME, setting.musicVolume);
}

void SoundSystem::LowerBGMVolume() {
    ApplyIfEnabled(setting.musicEnabled, MUSIC_VOLUME, 0.75f);
}

void SoundSystem::ResumeBGMVolume() {
    ApplyIfEnabled(setting.musicEnabled, MUSIC_VOLUME, 1.0f);
}

// The master level has no switch and no member in the settings record, so it goes straight to the
// mixer and is not saved.
void SoundSystem::OnMasterVolumeChange(float value) {
    SetMixer(MASTER_VOLUME, value);
}
