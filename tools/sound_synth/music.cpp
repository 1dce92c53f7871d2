/*
 * Synthesises a stereo music loop from note tables and small instrument functions. RenderMusic
 * mixes drums, harmony and melody into one dry buffer; the chord stabs and the lead also feed a
 * separate send, which is turned into reverb once both are in. Parts are placed by bar and beat
 * through At and AddLooped, which carries overhanging tails round to the start. Gains are only
 * relative to each other until the last step scales both sides to a fixed peak.
 */
#include "tools/sound_synth/music.h"

#include <array>

#include "tools/sound_synth/instruments.h"

namespace synth {

namespace {

constexpr double BEAT = 0.5;  // seconds, 120 beats a minute
constexpr int BARS = 16;
constexpr double LOOP = BARS * 4 * BEAT;
constexpr float PEAK = 0.7f;  // -3 dBFS leaves room for effects on top

// Bars and beats count from 0, so {3, 2, 2, 69} starts on the third beat of the fourth bar.
struct Note {
    int bar;
    double beat;
    double length;  // beats
    int midi;
};

// I-V-vi-IV in C major, twice with a turn back to G at the end so bar 1 follows.
struct Chord {
    int bass;
    std::array<int, 3> triad;
};
// The triads are inverted to stay between 57 and 67, so voices move little: from C to G, 60 falls
// to 59, 64 to 62, and 67 stays.
constexpr Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}};
// One chord per bar. Raising BARS without adding chords still compiles, but fills the rest with
// note 0.
constexpr std::array<Chord, BARS> PROGRESSION = {C, G, Am, F, C, G, F, G, Am, F, C, G, Am, F, G, G};

// The lengths in each bar add up to four beats, so the line has no rests. Order is free, since
// each note carries its own position.
constexpr Note MELODY[] = {
    {0, 0, 1, 76},     {0, 1, .5, 79},    {0, 1.5, .5, 76},  {0, 2, 1, 74},     {0, 3, 1, 72},
    {1, 0, 1.5, 74},   {1, 1.5, .5, 71},  {1, 2, .5, 74},    {1, 2.5, 1.5, 79}, {2, 0, 1, 76},
    {2, 1, .5, 72},    {2, 1.5, .5, 76},  {2, 2, 1.5, 81},   {2, 3.5, .5, 79},  {3, 0, 1, 77},
    {3, 1, .5, 76},    {3, 1.5, .5, 72},  {3, 2, 2, 69},     {4, 0, .5, 67},    {4, .5, .5, 72},
    {4, 1, .5, 76},    {4, 1.5, .5, 79},  {4, 2, 1, 76},     {4, 3, 1, 72},     {5, 0, 1, 74},
    {5, 1, .5, 71},    {5, 1.5, .5, 74},  {5, 2, 1, 79},     {5, 3, .5, 77},    {5, 3.5, .5, 76},
    {6, 0, .5, 77},    {6, .5, .5, 81},   {6, 1, 1, 84},     {6, 2, .5, 81},    {6, 2.5, .5, 77},
    {6, 3, 1, 72},     {7, 0, 1.5, 74},   {7, 1.5, .5, 76},  {7, 2, .5, 74},    {7, 2.5, .5, 71},
    {7, 3, 1, 67},     {8, 0, .5, 72},    {8, .5, .5, 76},   {8, 1, 1, 81},     {8, 2, .5, 79},
    {8, 2.5, .5, 76},  {8, 3, 1, 81},     {9, 0, .5, 81},    {9, .5, .5, 79},   {9, 1, 1, 77},
    {9, 2, 1, 72},     {9, 3, 1, 77},     {10, 0, .5, 76},   {10, .5, .5, 79},  {10, 1, 1.5, 84},
    {10, 2.5, .5, 79}, {10, 3, 1, 76},    {11, 0, .5, 74},   {11, .5, .5, 76},  {11, 1, .5, 74},
    {11, 1.5, .5, 71}, {11, 2, 2, 67},    {12, 0, .5, 69},   {12, .5, .5, 72},  {12, 1, 1, 76},
    {12, 2, .5, 81},   {12, 2.5, .5, 83}, {12, 3, 1, 84},    {13, 0, 1, 81},    {13, 1, .5, 77},
    {13, 1.5, .5, 81}, {13, 2, .5, 84},   {13, 2.5, .5, 81}, {13, 3, 1, 77},    {14, 0, 1, 79},
    {14, 1, .5, 77},   {14, 1.5, .5, 76}, {14, 2, 1, 74},    {14, 3, 1, 71},    {15, 0, 1.5, 74},
    {15, 1.5, .5, 72}, {15, 2, 1, 71},    {15, 3, 1, 74},
};

// Gives seconds from the start of the loop: bar 3, beat 2.5 is (12 + 2.5) * 0.5 = 7.25.
double At(int bar, double beat) {
    return (bar * 4 + beat) * BEAT;
}

// Adds a note into the loop, wrapping whatever rings past the end round to the start.
void AddLooped(Stereo& out, const Signal& note, double at, float left, float right) {
    const size_t n = out.left.size();
    const size_t start = Frames(at);
    for (size_t i = 0; i < note.size(); ++i) {
        const size_t k = (start + i) % n;
        out.left[k] += note[i] * left;
        out.right[k] += note[i] * right;
    }
}

void AddCentred(Stereo& out, const Signal& note, double at, float gain) {
    AddLooped(out, note, at, gain, gain);
}

// The oscillators and filter are locals that the lambda advances sample by sample, so every note
// starts from fresh state.
Signal Lead(double frequency, double seconds) {
    Phase tri, octave, lfo;
    Svf filter;
    filter.Set(3200.0, 0.7);
    const double ring = seconds + 0.25;
    Signal s = Generate(ring, [&](double t) {
        // Vibrato fades in over 0.35 s to 0.6 percent, so short notes stay nearly straight; at 440
        // Hz the full swing is 2.64 Hz each way.
        const double f = frequency * (1.0 + 0.006 * std::min(t / 0.35, 1.0) * Sine(lfo.Next(5.0)));
        const double tone = Triangle(tri.Next(f)) + 0.25 * Sine(octave.Next(f * 2.0));
        return filter.Process(tone).low * Adsr(t, 0.01, 0.25, 0.55, seconds, 0.08);
    });
    MixInto(s, Mallet(frequency * 2.0, 0.3), 0.0, 0.35f);  // a struck edge on each note
    return s;
}

Signal Pad(double frequency, double seconds, double detune) {
    Phase a, b;
    Svf filter;
    filter.Set(1100.0, 0.6);
    return Generate(seconds + 0.6, [&](double t) {
        const double f = frequency;
        // Two saws tuned equally far above and below the note beat against each other: 440 Hz with
        // 0.004 gives 441.76 and 438.24, about 3.5 beats a second.
        const double raw = Saw(a.Next(f * (1.0 + detune)), f * DT) + Saw(b.Next(f * (1.0 - detune)), f * DT);
        return filter.Process(raw * 0.5).low * Adsr(t, 0.35, 0.5, 0.8, seconds, 0.4);
    });
}

Signal Bass(double frequency, double seconds) {
    Phase sine, saw;
    Svf filter;
    return Generate(seconds + 0.05, [&](double t) {
        // The cutoff is reset for each sample, falling from 1150 Hz towards 250 for a plucked
        // start. Only the saw is filtered; the sine keeps the low end steady.
        filter.Set(250.0 + 900.0 * std::exp(-t / 0.06), 0.9);
        const double tone =
            Sine(sine.Next(frequency)) + 0.5 * filter.Process(Saw(saw.Next(frequency), frequency * DT)).low;
        return tone * Adsr(t, 0.004, 0.2, 0.6, seconds, 0.04);
    });
}

Signal Kick() {
    Phase phase;
    return Generate(0.35, [&](double t) {
        const double f = Glide(t, 0.08, 160.0, 48.0);
        // tanh flattens the wave tops and holds them to about 0.91 before the envelope.
        return std::tanh(1.5 * Sine(phase.Next(f))) * Perc(t, 0.001, 0.12);
    });
}

Signal Snare(uint64_t seed) {
    Rng rng(seed);
    Svf band;
    band.Set(1800.0, 0.8);
    Phase body;
    return Generate(0.25, [&](double t) {
        const double noise = band.Process(rng.Bipolar()).band * Perc(t, 0.001, 0.07);
        const double tone = 0.5 * Sine(body.Next(Glide(t, 0.05, 240.0, 180.0))) * Perc(t, 0.001, 0.03);
        return noise * 1.6 + tone;
    });
}

// The clip lasts five decays: 0.125 s for the closed hat and 0.6 s for the open one.
Signal Hat(double decay, uint64_t seed) {
    Rng rng(seed);
    Svf high;
    high.Set(8000.0, 0.7);
    return Generate(decay * 5.0,
                    [&](double t) { return high.Process(rng.Bipolar()).high * Perc(t, 0.0005, decay); });
}

void AddDrums(Stereo& out) {
    // These are rendered once and reused; snares are rendered per hit, seeded by their beat
    // number, so bar 2, beat 3 uses seed 11.
    const Signal kick = Kick(), hat = Hat(0.025, 2), openHat = Hat(0.12, 3);
    for (int bar = 0; bar < BARS; ++bar) {
        for (double beat : {0.0, 2.0}) AddCentred(out, kick, At(bar, beat), 0.8f);
        if (bar % 2 == 1) AddCentred(out, kick, At(bar, 2.5), 0.5f);
        for (double beat : {1.0, 3.0})
            AddLooped(out, Snare(static_cast<uint64_t>(bar * 4 + beat)), At(bar, beat), 0.42f, 0.38f);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The open hat replaces the last eighth of every fourth bar.
            const bool open = bar % 4 == 3 && eighth == 7;
            const float level = eighth % 2 == 0 ? 0.16f : 0.1f;
            AddLooped(out, open ? openHat : hat, At(bar, eighth * 0.5), level * 1.1f, level * 0.8f);
        }
    }
    // A little snare run into the top of the loop.
    for (int sixteenth = 0; sixteenth < 4; ++sixteenth)
        AddCentred(out, Snare(900 + sixteenth), At(BARS - 1, 3.0 + sixteenth * 0.25),
                   0.15f + 0.06f * static_cast<float>(sixteenth));
}

void AddHarmony(Stereo& out, Stereo& send) {
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& chord = PROGRESSION[bar];
        for (int note : chord.triad) {
            const double f = MidiToHz(note);
            // The two pads have different detuning and mirrored gains, which widens the chord
            // while keeping its sides balanced. Each outlasts its bar by 0.6 s and overlaps the
            // next chord.
            AddLooped(out, Pad(f, 4 * BEAT, 0.004), At(bar, 0), 0.11f, 0.05f);
            AddLooped(out, Pad(f, 4 * BEAT, 0.007), At(bar, 0), 0.05f, 0.11f);
            for (double beat : {0.5, 1.5, 2.5, 3.5}) {
                const Signal stab = Keys(f, 0.18);
                AddLooped(out, stab, At(bar, beat), 0.09f, 0.11f);
                AddLooped(send, stab, At(bar, beat), 0.06f, 0.06f);
            }
        }
        const double root = MidiToHz(chord.bass);
        // Here length is in seconds, unlike Note::length, while beat is in beats. A ratio of 1.5
        // is a fifth above the root and 2 an octave.
        const struct {
            double beat, length, ratio;
        } pattern[] = {{0, 0.45, 1.0}, {1.5, 0.2, 2.0}, {2, 0.45, 1.5}, {3, 0.2, 1.0}, {3.5, 0.2, 2.0}};
        for (const auto& step : pattern)
            AddCentred(out, Bass(root * step.ratio, step.length), At(bar, step.beat), 0.5f);
    }
}

void AddMelody(Stereo& out, Stereo& send) {
    for (const Note& note : MELODY) {
        const Signal voice = Lead(MidiToHz(note.midi), note.length * BEAT);
        const double at = At(note.bar, note.beat);
        AddLooped(out, voice, at, 0.3f, 0.38f);
        AddLooped(send, voice, at, 0.25f, 0.25f);
    }
}

// The room over the send, computed as if the loop had always been playing: a first pass fills
// the reverb, the second is kept, so the tail of the end rings into the start.
void AddLoopedReverb(Stereo& out, const Stereo& send) {
    // Must stay outside the pass loop, or the second pass would start from an empty reverb.
    Reverb reverb(0.75, 0.5);
    const size_t n = send.left.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            double left = 0.0, right = 0.0;
            reverb.Process(0.5 * (send.left[i] + send.right[i]), left, right);
            if (pass == 0) continue;
            out.left[i] += static_cast<float>(left);
            out.right[i] += static_cast<float>(right);
        }
    }
}

}  // namespace

// The reverb has to follow harmony and melody because it reads the finished send. Scaling comes
// last, with one factor for both sides to keep the stereo balance: a peak of 1.4 halves
// everything. A silent mix is left alone, avoiding a division by zero.
Stereo RenderMusic() {
    const size_t n = Frames(LOOP);
    Stereo out{Signal(n, 0.0f), Signal(n, 0.0f)};
    Stereo send{Signal(n, 0.0f), Signal(n, 0.0f)};
    AddDrums(out);
    AddHarmony(out, send);
    AddMelody(out, send);
    AddLoopedReverb(out, send);
    const float peak = std::max(Peak(out.left), Peak(out.right));
    if (peak > 0.0f) {
        Scale(out.left, PEAK / peak);
        Scale(out.right, PEAK / peak);
    }
    return out;
}

}  // namespace synth
