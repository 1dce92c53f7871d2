// Voices shared by the effects and the music, each one note as a mono signal.
#pragma once

#include <cstdint>

#include "tools/sound_synth/dsp.h"

namespace synth {

// Struck metal: inharmonic partials, the high ones dying first.
Signal Bell(double frequency, double seconds, double brightness = 1.0);
// Soft mallet on wood or a kalimba tine (two-operator FM with a quickly closing index).
Signal Mallet(double frequency, double seconds);
// Electric-piano tone for chords.
Signal Keys(double frequency, double seconds);
// Detuned saws through a low-pass that opens with the note, with delayed vibrato.
Signal Brass(double frequency, double seconds, double vibratoDepth);
// A bubble: a sine whose pitch rises quickly as it fades.
Signal Bloop(double fromHz, double toHz, double seconds);
// A body hitting something: a low sine falling in pitch, with a burst of dark noise.
Signal Thud(double fromHz, double toHz, double seconds, double noiseCutoff, uint64_t seed);
// Noise through a band-pass swept from -> mid -> to, swelling in and out (whooshes, splashes).
Signal NoiseSweep(double seconds, double fromHz, double midHz, double toHz, double q, uint64_t seed);
// A very short band-limited noise tick (clicks, claps, mechanisms).
Signal Tick(double seconds, double centreHz, double q, uint64_t seed);
// Simple chip-style blip of one pitch (UI).
Signal Blip(double frequency, double seconds);

}  // namespace synth
