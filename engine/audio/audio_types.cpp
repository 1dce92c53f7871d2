/*
 * Makes the audio module usable by name: it describes the mixer and source types to reflection and
 * ties the .wav extension to the reader that produces clips.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_reader.h"
#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"

namespace engine {

void RegisterAudioTypes() {
    // Later calls return here, so types and loader are registered a single time.
    if (!engine::FirstCallOf<&RegisterAudioTypes>()) return;

    // These strings are the keys used in mixer data, so renaming one breaks existing assets even
    // if the C++ member keeps its name.
    Reflect<AudioMixerGroup>("AudioMixerGroup")
        .Field("name", &AudioMixerGroup::name)
        .Field("volume", &AudioMixerGroup::volume)
        .Field("exposedAs", &AudioMixerGroup::exposedAs)
        .Field("children", &AudioMixerGroup::children);
    Reflect<AudioMixer>("AudioMixer").Field("master", &AudioMixer::master).Validate(&AudioMixer::Validate);
    // Only settings are listed as fields; playback state such as the paused flag and the voices
    // stays out.
    Reflect<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("mixer", &AudioSource::mixer)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
    // The lambda widens the loaded clip to the Asset pointer that loaders return.
    ResourceCache::RegisterLoader(".wav", [](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
        return WavReader::Load(file);
    });
}

}  // namespace engine
