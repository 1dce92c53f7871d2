/*
 * Turns a component's settings into running voices: one main voice for the clip and a list of
 * one-shots on top. The audio system, with which the component registers while enabled, moves them
 * on through Render or Advance, and voices that report their end are dropped there. Pausing holds
 * the main voice and the one-shots together.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void AudioSource::Play() {
    // Without a clip nothing changes, so a voice already playing carries on.
    if (!clip) return;
    main = AudioVoice(clip, 1.0f, loop);
    mainPlaying = true;
    paused = false;
}

void AudioSource::Stop() {
    mainPlaying = false;
    paused = false;
    main = AudioVoice{};
    oneShots.clear();
}

void AudioSource::Pause() {
    // Setting the flag on a silent source would mute a one-shot started later.
    if (IsPlaying()) paused = true;
}

void AudioSource::UnPause() {
    paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    // A one-shot never loops, and a negative scale becomes silence rather than an inverted signal.
    oneShots.emplace_back(std::move(oneShot), std::max(volumeScale, 0.0f), false);
}

bool AudioSource::IsPlaying() const {
    return !paused && (mainPlaying || !oneShots.empty());
}

double AudioSource::PlaybackTime() const {
    return mainPlaying ? main.Seconds() : 0.0;
}

void AudioSource::SetPlaybackTime(double seconds) {
    if (!mainPlaying) return;
    const double frames = seconds * main.clip->Frequency();
    main.position = std::clamp(frames, 0.0, static_cast<double>(main.clip->FrameCount()) - 1.0);
}

void AudioSource::OnEnable() {
    Engine::Get().GetSystem<AudioSystem>().Register(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // The engine may already be gone when the component is disabled, and Get must not be relied on
    // then.
    if (!Engine::Exists()) return;
    if (auto* system = Engine::Get().FindSystem<AudioSystem>()) system->Unregister(*this);
}

float AudioSource::RoutedGain() {
    const float own = std::clamp(volume, 0.0f, 1.0f);
    if (!mixer) return own;
    if (auto gain = mixer->GroupGain(outputGroup)) return own * *gain;
    // Remembering the name limits the warning to once per missing group; switching to another
    // missing one warns again.
    if (warnedGroup != outputGroup) {
        warnedGroup = outputGroup;
        Log::Warning("AudioSource '" + GetSceneObject().Path() + "': mixer '" + mixer->ResourcePath() +
                     "' has no group '" + outputGroup + "'; playing through its master");
    }
    return own * mixer->GroupGain({}).value_or(1.0f);
}

double AudioSource::Step(const AudioVoice& voice, int sampleRate) const {
    // Clip frames per output frame: a 44100 Hz clip mixed at 48000 Hz with pitch 1 steps by
    // 0.91875. Negative pitch counts as 0, which holds the position still.
    return static_cast<double>(voice.clip->Frequency()) / sampleRate * std::max(pitch, 0.0f);
}

void AudioSource::Render(float* out, size_t frames, int sampleRate) {
    if (paused || !IsPlaying()) return;
    const float gain = RoutedGain();
    // Copied for each block, so changing `loop` affects a clip that is already playing.
    main.loop = loop;
    if (mainPlaying) mainPlaying = main.Render(out, frames, Step(main, sampleRate), gain);
    // The predicate does the mixing itself: each one-shot is rendered once and removed in the same
    // pass if it has ended.
    std::erase_if(oneShots, [&](AudioVoice& v) { return !v.Render(out, frames, Step(v, sampleRate), gain); });
}

void AudioSource::Advance(double seconds) {
    if (paused || !IsPlaying()) return;
    const float speed = std::max(pitch, 0.0f);
    main.loop = loop;
    // Seconds become clip frames at the clip's own rate; no output rate is involved.
    if (mainPlaying) mainPlaying = main.Advance(seconds * main.clip->Frequency() * speed);
    std::erase_if(oneShots, [&](AudioVoice& v) { return !v.Advance(seconds * v.clip->Frequency() * speed); });
}

}  // namespace engine
