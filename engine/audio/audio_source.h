// A component that plays clips through a mixer group.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/component.h"

namespace engine {

// Plays `clip` (Play/Stop/Pause/UnPause) and any number of one-shots on top. Playback runs on real
// time, untouched by the time scale. Enabling the component plays the clip when playOnAwake is
// set; disabling it stops everything. Changing `clip` takes effect at the next Play.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixer> mixer;  // none: straight to the output
    std::string outputGroup;            // a group of `mixer`; empty: its master
    float volume = 1.0f;                // linear, 0...1
    float pitch = 1.0f;                 // playback speed; 2 plays an octave up in half the time
    bool loop = false;
    bool playOnAwake = true;

    // From the start of `clip`; a clip already playing starts over.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever is playing, at volume × volumeScale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // True while the clip or a one-shot is sounding (false while paused).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Seconds into the clip.
    double PlaybackTime() const;
    void SetPlaybackTime(double seconds);

    void OnEnable() override;
    void OnDisable() override;

    // Called by AudioSystem: adds `frames` frames of stereo at `sampleRate` to `out`.
    void Render(float* out, size_t frames, int sampleRate);
    // Called by AudioSystem when there is no output: moves playback on by real seconds.
    void Advance(double seconds);

private:
    float RoutedGain();
    double Step(const AudioVoice& voice, int sampleRate) const;

    AudioVoice main;
    bool mainPlaying = false;
    bool paused = false;
    std::vector<AudioVoice> oneShots;
    std::string warnedGroup;  // so a missing group is reported once, not every block
};

}  // namespace engine
