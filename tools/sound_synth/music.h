// The background music: a cheerful 32-second loop (16 bars at 120 beats a minute) of drums,
// bass, chords and a melody, whose end runs seamlessly into its start.
#pragma once

#include "tools/sound_synth/dsp.h"

namespace synth {

Stereo RenderMusic();

}  // namespace synth
