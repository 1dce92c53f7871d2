// Sounds of the track: impacts, hits, whooshes, springs, the fan, bubbles, water and plants.
#include "tools/sound_synth/effects.h"
#include "tools/sound_synth/instruments.h"

namespace synth {

namespace {

// Filters the periodic signal as if it had always been looping, so its end meets its start.
template <class F>
Signal Cyclic(double seconds, F&& sampleAt) {
    const size_t n = Frames(seconds);
    Signal out(n);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(sampleAt(i));
    }
    return out;
}

}  // namespace

Signal Impact(int variant) {
    // Thuds, from a soft bump to a heavy crash with debris.
    const double from[] = {120.0, 95.0, 75.0};
    const double to[] = {50.0, 40.0, 32.0};
    const double length[] = {0.3, 0.42, 0.6};
    const double dust[] = {450.0, 800.0, 1400.0};
    const int i = variant - 1;
    Signal s = Thud(from[i], to[i], length[i], dust[i], 40 + variant);
    if (variant >= 2) MixInto(s, Mallet(220.0, 0.12), 0.0, 0.25f);  // a woody knock
    if (variant == 3) {
        Rng rng(43);
        for (int d = 0; d < 7; ++d)
            MixInto(s, Tick(0.02, rng.Range(800.0, 2500.0), 1.5, 430 + d), rng.Range(0.05, 0.35), 0.25f);
    }
    return s;
}

Signal Hit(int variant) {
    Signal s = Thud(170.0, 48.0, 0.35, 900.0, 50 + variant);
    MixInto(s, Tick(0.02, 2200.0, 0.9, 60 + variant), 0.0, 0.9f);  // the crack of the blow
    if (variant == 2) {
        // "Bonk": a falling square tone after the thump.
        Phase phase;
        Svf filter;
        filter.Set(1800.0, 0.7);
        MixInto(s,
                Generate(0.35,
                         [&](double t) {
                             const double f = Glide(t, 0.35, 620.0, 160.0);
                             return filter.Process(Pulse(phase.Next(f), f * DT, 0.5)).low *
                                    Perc(t, 0.004, 0.12);
                         }),
                0.02, 0.45f);
    }
    if (variant == 3) {
        // Crunch: gritty noise closing down, and a sub drop.
        Rng rng(63);
        Svf filter;
        MixInto(s,
                Generate(0.3,
                         [&](double t) {
                             filter.Set(Glide(t, 0.3, 4000.0, 400.0), 0.8);
                             const double grit = std::tanh(3.0 * filter.Process(rng.Bipolar()).low);
                             return grit * Perc(t, 0.002, 0.08);
                         }),
                0.0, 0.6f);
        MixInto(s, Thud(70.0, 35.0, 0.4, 200.0, 64), 0.0, 0.6f);
    }
    return s;
}

Signal Whoosh(int variant) {
    switch (variant) {
        case 1:
            return NoiseSweep(0.42, 400.0, 1500.0, 2800.0, 1.6, 71);  // rising
        case 2:
            return NoiseSweep(0.5, 2600.0, 1400.0, 450.0, 1.6, 72);  // falling
        case 3:
            return NoiseSweep(0.75, 300.0, 3000.0, 600.0, 0.9, 73);  // big swoosh past
        default:
            return NoiseSweep(0.28, 1500.0, 4500.0, 6500.0, 2.2, 74);  // quick swish
    }
}

Signal SpringBounce() {
    // "Boing": a rising tone wobbling fast, the wobble dying away.
    Phase phase, wobble, twang;
    return Generate(0.7, [&](double t) {
        const double base = Glide(t, 0.18, 170.0, 400.0);
        const double f = base * (1.0 + 0.22 * std::exp(-t / 0.18) * Sine(wobble.Next(14.0)));
        const double tone = Triangle(phase.Next(f)) + 0.3 * Sine(twang.Next(f * 3.0)) * std::exp(-t / 0.08);
        return tone * Perc(t, 0.004, 0.22);
    });
}

Signal Fan() {
    // A fan: air rushing through turning blades (noise pulsed at the blade rate) over a motor hum.
    Rng rng(25);
    Svf air;
    air.Set(900.0, 0.6);
    Phase blades, hum, humOctave;
    return Generate(1.6, [&](double t) {
        const double rush = air.Process(rng.Bipolar()).low * (0.65 + 0.35 * Sine(blades.Next(22.0)));
        const double motor = 0.12 * Sine(hum.Next(110.0)) + 0.06 * Sine(humOctave.Next(220.0));
        return (rush * 2.0 + motor) * Adsr(t, 0.15, 0.2, 1.0, 1.4, 0.08);
    });
}

Signal PopBubble() {
    Signal s = Bloop(480.0, 1600.0, 0.07);
    MixInto(s, Tick(0.004, 5000.0, 1.0, 14), 0.055, 0.5f);  // the film bursting
    MixInto(s, Bloop(900.0, 2200.0, 0.04), 0.05, 0.3f);
    return s;
}

Signal Pickup(int variant) {
    // Splash: bright noise falling in pitch, bubbles rising out of it, then a little sparkle.
    Rng rng(80 + variant);
    Svf band;
    const double top = 5000.0 + 1000.0 * variant;
    Signal s = Generate(0.4, [&](double t) {
        band.Set(Glide(t, 0.3, top, 700.0), 0.8);
        return band.Process(rng.Bipolar()).band * Perc(t, 0.004, 0.09);
    });
    Scale(s, 1.6f);
    for (int b = 0; b < 5 + variant; ++b) {
        const double from = rng.Range(350.0, 800.0);
        MixInto(s, Bloop(from, from * rng.Range(1.8, 2.6), rng.Range(0.025, 0.05)), rng.Range(0.02, 0.3),
                0.35f);
    }
    const double sparkle[][2] = {{84, 91}, {86, 93}, {88, 95}};
    MixInto(s, Mallet(MidiToHz(sparkle[variant - 1][0]), 0.25), 0.12, 0.35f);
    MixInto(s, Mallet(MidiToHz(sparkle[variant - 1][1]), 0.3), 0.18, 0.35f);
    return WithReverb(s, 0.3, 0.15f, 0.15);
}

Signal Plant(int variant) {
    // A plant grows: soft mallet notes climbing a pentatonic scale, a swell of rustling leaves
    // and a gentle upward "bloom".
    const double melodies[][4] = {{72, 74, 79, 84}, {74, 79, 81, 86}, {67, 72, 76, 79}};
    Signal s;
    for (int i = 0; i < 4; ++i) MixInto(s, Mallet(MidiToHz(melodies[variant - 1][i]), 0.5), 0.08 * i, 0.6f);
    MixInto(s, NoiseSweep(0.6, 2500.0, 4000.0, 3000.0, 1.0, 90 + variant), 0.0, 0.15f);
    Phase bloom;
    MixInto(s,
            Generate(0.5,
                     [&](double t) {
                         return Sine(bloom.Next(Glide(t, 0.4, 300.0, 600.0))) *
                                Adsr(t, 0.1, 0.2, 0.5, 0.3, 0.1);
                     }),
            0.05, 0.25f);
    return WithReverb(s, 0.5, 0.25f, 0.3);
}

Signal WaterLoop() {
    // Two seconds of spray that loop seamlessly: the noise repeats with the period, the filters
    // run one period ahead, and the sway has whole cycles in the loop.
    constexpr double LENGTH = 2.0;
    const size_t n = Frames(LENGTH);
    Signal noise(n);
    Rng rng(36);
    for (float& v : noise) v = rng.Bipolar();
    Svf soften, hiss, body;
    soften.Set(9000.0, 0.6);
    hiss.Set(4500.0, 0.7);
    body.Set(900.0, 0.6);
    // Wet hiss with a softer body under it, swaying slowly.
    Signal s = Cyclic(LENGTH, [&](size_t i) {
        const double t = static_cast<double>(i) * DT;
        const double sway = 0.8 + 0.12 * Sine(t * 1.0 / LENGTH) + 0.08 * Sine(t * 3.0 / LENGTH + 0.3);
        const double x = soften.Process(noise[i]).low;
        return (hiss.Process(x).band * 0.9 + body.Process(x).low * 0.35) * sway;
    });
    Normalize(s, 0.7f);
    return s;
}

}  // namespace synth
