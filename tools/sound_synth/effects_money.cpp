// Cash, coins and collect sparkles.
#include "tools/sound_synth/effects.h"
#include "tools/sound_synth/instruments.h"

namespace synth {

namespace {

// A small metal disc: two inharmonic FM partials, short and bright.
Signal CoinPing(double frequency, double seconds) {
    Phase carrier, modulator;
    return Generate(seconds, [&](double t) {
        const double mod = Sine(modulator.Next(frequency * 1.41)) * 1.0 * std::exp(-t / 0.05);
        double phase = carrier.Next(frequency) + mod / TAU;
        phase -= std::floor(phase);
        return Sine(phase) * Perc(t, 0.001, seconds * 0.3);
    });
}

}  // namespace

Signal ReceiveCash() {
    // Cash register "ka-ching": the drawer's clack, then a bright bell pair and a few coins.
    Signal s;
    MixInto(s, Tick(0.02, 2500.0, 2.0, 21), 0.0, 0.7f);
    MixInto(s, Tick(0.03, 1800.0, 2.0, 22), 0.05, 0.8f);
    MixInto(s, Bell(MidiToHz(95), 0.8, 1.2), 0.09, 0.6f);   // B6
    MixInto(s, Bell(MidiToHz(100), 0.8, 1.2), 0.09, 0.5f);  // E7
    Rng rng(23);
    for (int i = 0; i < 6; ++i)
        MixInto(s, CoinPing(rng.Range(3000.0, 5000.0), 0.15), rng.Range(0.1, 0.35), 0.25f);
    return WithReverb(s, 0.4, 0.2f, 0.2);
}

Signal Coins() {
    // A handful of coins jingling, dense at first and thinning out.
    Rng rng(26);
    Signal s;
    for (int i = 0; i < 14; ++i) {
        const double at = 0.5 * std::pow(rng.Uniform(), 1.8);
        MixInto(s, CoinPing(rng.Range(2500.0, 6000.0), rng.Range(0.08, 0.22)), at,
                static_cast<float>(rng.Range(0.3, 0.8)));
    }
    return WithReverb(s, 0.3, 0.15f, 0.15);
}

Signal Collect(int variant) {
    Signal s;
    switch (variant) {
        case 1: {
            // The classic two-note coin: B5 then a held E6, square wave.
            for (int i = 0; i < 2; ++i) {
                const double f = MidiToHz(i == 0 ? 83 : 88);
                const double length = i == 0 ? 0.07 : 0.35;
                Phase phase;
                MixInto(s,
                        Generate(length,
                                 [&](double t) {
                                     return 0.5 * Pulse(phase.Next(f), f * DT, 0.25) *
                                            Adsr(t, 0.002, 0.15, 0.6, length - 0.1, 0.08);
                                 }),
                        0.07 * i);
            }
            break;
        }
        case 2:
            // Quick major arpeggio on the mallet: C6 E6 G6 C7.
            for (int i = 0; i < 4; ++i) {
                const double notes[] = {84, 88, 91, 96};
                MixInto(s, Mallet(MidiToHz(notes[i]), 0.4), 0.045 * i, 0.7f);
            }
            break;
        case 3: {
            // A rising glissando sparkle with glints.
            Phase phase;
            MixInto(s,
                    Generate(0.35,
                             [&](double t) {
                                 const double p = phase.Next(Glide(t, 0.25, 1175.0, 1760.0));
                                 return (Sine(p) + 0.2 * Sine(2.0 * p)) * Perc(t, 0.01, 0.12);
                             }),
                    0.0, 0.6f);
            Rng rng(33);
            for (int i = 0; i < 5; ++i)
                MixInto(s, Bell(rng.Range(3000.0, 4500.0), 0.25, 0.3), 0.05 + 0.05 * i, 0.25f);
            break;
        }
        default:
            // Bell arpeggio G5 B5 D6 G6.
            for (int i = 0; i < 4; ++i) {
                const double notes[] = {79, 83, 86, 91};
                MixInto(s, Bell(MidiToHz(notes[i]), 0.6), 0.035 * i, 0.5f);
            }
            break;
    }
    return WithReverb(s, 0.4, 0.2f, 0.2);
}

}  // namespace synth
