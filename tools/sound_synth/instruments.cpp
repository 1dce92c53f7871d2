/*
 * Renders single notes by giving Generate a lambda that works out one sample at a time.
 * Oscillators, filters and noise are locals captured by reference, so they carry their state from
 * sample to sample and rely on Generate calling in time order. Each call starts them afresh, and
 * the noisy voices take a seed so that they repeat exactly. Levels are only roughly matched here;
 * callers balance the voices through the MixInto gain.
 */
#include "tools/sound_synth/instruments.h"

#include <array>

namespace synth {

namespace {
constexpr double MAX_PARTIAL = 12000.0;  // higher partials only fizz on a phone speaker
}  // namespace

Signal Bell(double frequency, double seconds, double brightness) {
    // Partials of a small bar bell; each decays faster the higher it sits.
    constexpr std::array<double, 5> RATIOS = {1.0, 2.76, 5.40, 8.93, 13.34};
    constexpr std::array<double, 5> LEVELS = {1.0, 0.55, 0.30, 0.16, 0.08};
    std::array<Phase, 5> phases{};
    return Generate(seconds, [&](double t) {
        double sum = 0.0;
        for (size_t p = 0; p < RATIOS.size(); ++p) {
            const double f = frequency * RATIOS[p];
            // The pitch is fixed, so a partial over the limit is silent for the whole note. At
            // 2093 Hz the third lands at 11302 Hz and sounds, while the fourth, at 18690 Hz, is
            // dropped.
            if (f > MAX_PARTIAL) continue;
            // Brightness scales the overtones only; the fundamental keeps its level.
            const double level = LEVELS[p] * (p == 0 ? 1.0 : brightness);
            sum += level * Sine(phases[p].Next(f)) *
                   Perc(t, 0.002, seconds * 0.45 / (1.0 + static_cast<double>(p) * 1.5));
        }
        // The levels add up to 2.09, so halving keeps a bell of brightness 1 near full scale.
        return sum * 0.5;
    });
}

Signal Mallet(double frequency, double seconds) {
    Phase carrier, modulator, tine;
    // From 3000 Hz up the tine would reach the partial limit, so it is muted.
    const double tineLevel = frequency * 4.0 < MAX_PARTIAL ? 0.3 : 0.0;
    return Generate(seconds, [&](double t) {
        const double index = 1.2 * std::exp(-t / 0.04);
        // The index is in radians and the phase in cycles, hence the division by TAU: 1.2 becomes
        // a swing of about 0.19 cycle.
        double phase = carrier.Next(frequency) + Sine(modulator.Next(frequency)) * index / TAU;
        // Modulation can push the sum below 0 or past 1; this wraps it, so -0.1 becomes 0.9.
        phase -= std::floor(phase);
        const double strike = tineLevel * Sine(tine.Next(frequency * 4.0)) * std::exp(-t / 0.015);
        return (Sine(phase) + strike) * Perc(t, 0.002, seconds * 0.35);
    });
}

Signal Keys(double frequency, double seconds) {
    Phase carrier, modulator, tine;
    return Generate(seconds, [&](double t) {
        // The index settles at 0.2 instead of 0, so a held chord keeps some overtones.
        const double index = 1.4 * std::exp(-t / 0.25) + 0.2;
        double phase = carrier.Next(frequency) + Sine(modulator.Next(frequency)) * index / TAU;
        phase -= std::floor(phase);
        const double bark = 0.15 * Sine(tine.Next(frequency * 7.0)) * std::exp(-t / 0.02);
        // Release ends 0.03 s before the clip does: a 1.3 s note is held to 1.22 s and silent by
        // 1.27 s.
        return (Sine(phase) + bark) * Adsr(t, 0.004, 0.4, 0.5, seconds - 0.08, 0.05);
    });
}

Signal Brass(double frequency, double seconds, double vibratoDepth) {
    Phase a, b, lfo;
    Svf filter;
    return Generate(seconds, [&](double t) {
        const double vibrato = 1.0 + vibratoDepth * std::min(t / 0.3, 1.0) * Sine(lfo.Next(5.5));
        const double f = frequency * vibrato;
        const double env = Adsr(t, 0.03, 0.2, 0.75, seconds - 0.12, 0.06);
        // The cutoff follows the envelope from 1.5 to 6.5 times the note, so louder is also
        // brighter. It uses the steady pitch, leaving vibrato out of the filter.
        filter.Set(frequency * (1.5 + 5.0 * env), 0.9);
        // At 440 Hz the saws run at about 441.3 and 438.7 Hz and beat some 2.6 times a second.
        const double raw = Saw(a.Next(f * 1.003), f * DT) + Saw(b.Next(f * 0.997), f * DT);
        return filter.Process(raw * 0.5).low * env;
    });
}

Signal Bloop(double fromHz, double toHz, double seconds) {
    Phase phase;
    return Generate(seconds, [&](double t) {
        const double f = Glide(t, seconds, fromHz, toHz);
        return Sine(phase.Next(f)) * Perc(t, 0.003, seconds * 0.4);
    });
}

Signal Thud(double fromHz, double toHz, double seconds, double noiseCutoff, uint64_t seed) {
    Phase phase;
    Svf dark;
    dark.Set(noiseCutoff, 0.7);
    Rng rng(seed);
    return Generate(seconds, [&](double t) {
        // The pitch lands halfway through, and the rest of the note stays at `toHz`.
        const double f = Glide(t, seconds * 0.5, fromHz, toHz);
        // Driven into saturation for overtones a small speaker can play.
        const double body = std::tanh(2.0 * Sine(phase.Next(f))) * Perc(t, 0.002, seconds * 0.3);
        // The dust fades with a fixed 30 ms constant, so a longer thud does not get a longer
        // burst.
        const double dust = dark.Process(rng.Bipolar()).low * Perc(t, 0.001, 0.03);
        return body + dust * 1.5;
    });
}

Signal NoiseSweep(double seconds, double fromHz, double midHz, double toHz, double q, uint64_t seed) {
    Rng rng(seed);
    Svf soften, band, band2;
    soften.Set(9000.0, 0.6);
    return Generate(seconds, [&](double t) {
        const double x = t / seconds;
        // Both halves meet at `midHz`, so the sweep has no jump in the middle.
        const double centre = x < 0.5 ? Glide(x, 0.5, fromHz, midHz) : Glide(x - 0.5, 0.5, midHz, toHz);
        band.Set(centre, q);
        band2.Set(centre, q);
        // Zero at the start and 1 at the middle. Here x must stay within 0 to 1, since a negative
        // sine raised to 1.5 is NaN.
        const double swell = std::pow(std::sin(3.141592653589793 * x), 1.5);
        // Two band-passes in a row: a narrow enough band for the sweep to be heard as one.
        return band2.Process(band.Process(soften.Process(rng.Bipolar()).low).band).band * swell;
    });
}

Signal Tick(double seconds, double centreHz, double q, uint64_t seed) {
    Rng rng(seed);
    Svf band;
    band.Set(centreHz, q);
    return Generate(
        seconds, [&](double t) { return band.Process(rng.Bipolar()).band * Perc(t, 0.0005, seconds * 0.3); });
}

Signal Blip(double frequency, double seconds) {
    Phase phase, octave;
    return Generate(seconds, [&](double t) {
        // The weights add up to 1, so the octave adds colour without raising the peak limit.
        const double tone =
            0.75 * Sine(phase.Next(frequency)) + 0.25 * Triangle(octave.Next(frequency * 2.0));
        return tone * Perc(t, 0.003, seconds * 0.35);
    });
}

}  // namespace synth
