// Jingles and interface sounds.
#include "tools/sound_synth/effects.h"
#include "tools/sound_synth/instruments.h"

namespace synth {

Signal SonicBrand() {
    // A water drop, a rising bell arpeggio, then a shimmering major chord: the studio's logo.
    Signal s;
    MixInto(s, Bloop(350.0, 1400.0, 0.09), 0.0, 0.8f);
    const double arpeggio[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) MixInto(s, Bell(MidiToHz(arpeggio[i]), 1.2, 0.8), 0.10 + 0.11 * i, 0.55f);
    for (double note : {72.0, 76.0, 79.0, 84.0}) MixInto(s, Keys(MidiToHz(note), 1.3), 0.56, 0.3f);
    MixInto(s, Bell(MidiToHz(96), 1.0, 0.5), 0.56, 0.25f);  // C7 sparkle on top
    return WithReverb(s, 0.7, 0.35f, 0.5);
}

Signal Win() {
    // Fanfare: G4 C5 E5 then a long G5 with vibrato over a C major chord.
    Signal s;
    const double pickup[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) MixInto(s, Brass(MidiToHz(pickup[i]), 0.16, 0.0), 0.13 * i, 0.6f);
    MixInto(s, Brass(MidiToHz(79), 1.3, 0.012), 0.39, 0.7f);
    for (double note : {60.0, 64.0, 67.0}) MixInto(s, Brass(MidiToHz(note), 1.3, 0.0), 0.39, 0.25f);
    MixInto(s, Bell(MidiToHz(91), 1.0, 0.6), 0.39, 0.2f);
    return WithReverb(s, 0.6, 0.3f, 0.4);
}

Signal Cheer() {
    // A crowd: many voices on an "ah" vowel sliding up, breathy noise and scattered claps.
    Rng rng(3);
    Signal s(Frames(2.2), 0.0f);
    for (int voice = 0; voice < 28; ++voice) {
        const double base = rng.Range(170.0, 380.0), onset = rng.Range(0.0, 0.35);
        const double rate = rng.Range(4.5, 7.0), length = rng.Range(1.2, 1.8);
        const double f1 = rng.Range(650.0, 900.0), f2 = rng.Range(1100.0, 1500.0);
        Phase phase, lfo;
        Svf formant1, formant2;
        formant1.Set(f1, 5.0);
        formant2.Set(f2, 6.0);
        Signal v = Generate(length, [&](double t) {
            const double f =
                base * (1.0 + 0.25 * std::min(t / 0.4, 1.0)) * (1.0 + 0.02 * Sine(lfo.Next(rate)));
            const double raw = Saw(phase.Next(f), f * DT);
            const double vowel = formant1.Process(raw).band + 0.7 * formant2.Process(raw).band;
            return vowel * Adsr(t, 0.15, 0.5, 0.6, length - 0.4, 0.25);
        });
        MixInto(s, v, onset, 0.2f);
    }
    MixInto(s, NoiseSweep(2.0, 1500.0, 2500.0, 1800.0, 0.6, 5), 0.05, 0.5f);
    for (int clap = 0; clap < 45; ++clap)
        MixInto(s, Tick(0.03, rng.Range(1000.0, 1800.0), 1.2, 100 + clap), rng.Range(0.2, 1.9),
                static_cast<float>(rng.Range(0.3, 0.7)));
    return WithReverb(s, 0.8, 0.3f, 0.4);
}

Signal Thumbs() {
    // "Like": a soft pop, then two quick rising mallet notes.
    Signal s;
    MixInto(s, Bloop(300.0, 900.0, 0.05), 0.0, 0.6f);
    MixInto(s, Mallet(MidiToHz(88), 0.45), 0.04, 0.8f);  // E6
    MixInto(s, Mallet(MidiToHz(95), 0.5), 0.13, 0.8f);   // B6
    return WithReverb(s, 0.4, 0.2f, 0.2);
}

Signal Lose() {
    // Sad trombone: four falling notes, the last one wobbling "wah-wah".
    Signal s;
    const double notes[] = {55, 54, 53};  // G3 F#3 F3
    for (int i = 0; i < 3; ++i) MixInto(s, Brass(MidiToHz(notes[i]), 0.38, 0.0), 0.4 * i, 0.8f);
    Phase a, b, wobble;
    Svf filter;
    const double f = MidiToHz(52);  // E3
    Signal last = Generate(1.1, [&](double t) {
        const double w = 0.5 + 0.5 * Sine(wobble.Next(4.0));
        const double env = Adsr(t, 0.03, 0.3, 0.8, 0.9, 0.12);
        const double bend = 1.0 - 0.03 * std::min(t / 1.0, 1.0);
        filter.Set(f * (1.5 + 5.0 * w * env), 1.2);
        const double raw = Saw(a.Next(f * bend), f * DT) + Saw(b.Next(f * bend * 1.004), f * DT);
        return filter.Process(raw * 0.5).low * env;
    });
    MixInto(s, last, 1.2, 0.9f);
    return WithReverb(s, 0.5, 0.2f, 0.3);
}

namespace {

// Two blips a fourth or fifth apart with a tiny click on the press.
Signal TwoStepBlip(double first, double second, float secondGain, double clickHz, uint64_t seed) {
    Signal s;
    MixInto(s, Blip(MidiToHz(first), 0.07), 0.0, 0.7f);
    MixInto(s, Blip(MidiToHz(second), 0.11), 0.045, secondGain);
    MixInto(s, Tick(0.006, clickHz, 1.0, seed), 0.0, 0.3f);
    return s;
}

}  // namespace

// Bright step up, E6 to A6.
Signal UiAccept() {
    return TwoStepBlip(88, 93, 0.8f, 4000.0, 11);
}

// The same stepping down, A5 to E5, a little darker.
Signal UiBack() {
    return TwoStepBlip(81, 76, 0.7f, 3000.0, 12);
}

Signal UiReset() {
    // "Rewind": a swoop down then back up, like a tape spinning back.
    Phase tri, saw;
    Svf filter;
    filter.Set(2500.0, 0.8);
    Signal s = Generate(0.38, [&](double t) {
        const double f = t < 0.15 ? Glide(t, 0.15, 900.0, 280.0) : Glide(t - 0.15, 0.2, 280.0, 1100.0);
        const double raw = 0.6 * Triangle(tri.Next(f)) + 0.4 * Saw(saw.Next(f), f * DT);
        return filter.Process(raw).low * Adsr(t, 0.005, 0.2, 0.7, 0.3, 0.03);
    });
    MixInto(s, Tick(0.01, 3500.0, 1.0, 13), 0.0, 0.4f);
    return s;
}

Signal Failed() {
    // Two low buzzy notes falling: "eh-ehh".
    Signal s;
    const double notes[] = {57, 53};  // A3 F3
    for (int i = 0; i < 2; ++i) {
        const double f = MidiToHz(notes[i]);
        const double length = i == 0 ? 0.22 : 0.45;
        Phase a, b;
        Svf filter;
        filter.Set(1400.0, 0.8);
        MixInto(s,
                Generate(length,
                         [&](double t) {
                             const double raw =
                                 Pulse(a.Next(f), f * DT, 0.5) + Pulse(b.Next(f * 1.01), f * DT, 0.3);
                             return filter.Process(raw * 0.5).low *
                                    Adsr(t, 0.005, 0.1, 0.8, length - 0.06, 0.04);
                         }),
                0.25 * i, 0.8f);
    }
    return s;
}

Signal Success() {
    // A chime: two bell strokes a fifth apart, ringing out.
    Signal s;
    MixInto(s, Bell(MidiToHz(84), 1.2), 0.0, 0.7f);   // C6
    MixInto(s, Bell(MidiToHz(91), 1.1), 0.12, 0.7f);  // G6
    MixInto(s, Bell(MidiToHz(96), 0.8, 0.5), 0.24, 0.3f);
    return WithReverb(s, 0.6, 0.3f, 0.3);
}

}  // namespace synth
