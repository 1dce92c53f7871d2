// Registration of the audio module's types and its ".wav" resource loader.
#pragma once

namespace engine {

// AudioSource, AudioMixer, AudioMixerGroup and the loader; safe to call more than once.
void RegisterAudioTypes();

}  // namespace engine
