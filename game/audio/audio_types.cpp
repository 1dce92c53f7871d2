/*
 * Registers the engine's audio types, the sound enumeration names and then the game's two sound
 * components, once per process.
 */
#include "game/audio/audio_types.h"

#include "engine/audio/audio_types.h"
#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "game/audio/sound_ids.h"
#include "game/audio/sound_system.h"
#include "game/audio/sound_trigger.h"

namespace GeneralGame {

void RegisterAudioTypes() {
    // Later calls return here, so several modules may ask for this registration.
    if (!engine::FirstCallOf<&RegisterAudioTypes>()) return;

    // The qualifier matters: without it the name would resolve to this very function, whose guard
    // would return at once and leave the engine's types unregistered.
    engine::RegisterAudioTypes();
    RegisterSoundEnumNames();
    // PlaySFX and PlayBGM are overloaded for SoundIDs and int, so the casts pick the int versions;
    // a bare member pointer would be ambiguous.
    engine::Reflect<SoundSystem>("SoundSystem")
        .Field("Mixer", &SoundSystem::Mixer)
        .Field("MusicPlayer", &SoundSystem::MusicPlayer)
        .Field("SFXPlayerPreb", &SoundSystem::SFXPlayerPreb)
        .Field("AmbPlayerPreb", &SoundSystem::AmbPlayerPreb)
        .Field("clips", &SoundSystem::clips)
        .Method("PlaySFX", static_cast<engine::AudioSource* (SoundSystem::*)(int)>(&SoundSystem::PlaySFX))
        .Method("PlayBGM", static_cast<engine::AudioSource* (SoundSystem::*)(int)>(&SoundSystem::PlayBGM))
        .Method("OnPlayWaterLoop", &SoundSystem::OnPlayWaterLoop)
        .Method("OnStopWaterLoop", &SoundSystem::OnStopWaterLoop)
        .Method("OnEnableMusic", &SoundSystem::OnEnableMusic)
        .Method("OnEnableSFX", &SoundSystem::OnEnableSFX)
        .Method("OnEnableAmb", &SoundSystem::OnEnableAmb)
        .Method("OnMasterVolumeChange", &SoundSystem::OnMasterVolumeChange)
        .Method("SaveSetting", &SoundSystem::SaveSetting);
    engine::Reflect<SoundTrigger>("SoundTrigger")
        .Field("soundID", &SoundTrigger::soundID)
        .Field("shouldTriggerHaptic", &SoundTrigger::shouldTriggerHaptic)
        .Field("hapticType", &SoundTrigger::hapticType)
        .Method("TriggerSFX", &SoundTrigger::TriggerSFX);
}

}  // namespace GeneralGame
