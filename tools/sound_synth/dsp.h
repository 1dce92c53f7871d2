// Building blocks of the synthesiser: oscillators, envelopes, filtered noise and a reverb.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int RATE = 48000;
constexpr double TAU = 6.283185307179586;
constexpr double DT = 1.0 / RATE;

using Signal = std::vector<float>;  // mono, RATE samples a second

struct Stereo {
    Signal left, right;
};

size_t Frames(double seconds);

void FadeEdges(Signal& signal, double inSeconds, double outSeconds);

// Calls sampleAt(t) once per sample, in order, for `seconds` of sound. The last few
// milliseconds fade out, so a note cut at its end does not click.
template <class F>
Signal Generate(double seconds, F&& sampleAt) {
    Signal out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(sampleAt(static_cast<double>(i) * DT));
    FadeEdges(out, 0.0, 0.004);
    return out;
}

// Adds `source` × gain into `target` starting at `atSeconds`; the target grows to fit.
void MixInto(Signal& target, const Signal& source, double atSeconds, float gain = 1.0f);
float Peak(const Signal& signal);
void Scale(Signal& signal, float gain);
// Short linear fades so a clip neither starts nor ends with a click (declared above Generate).
// Scales so the loudest sample is `peak`.
void Normalize(Signal& signal, float peak);
// Low-pass over the whole signal (takes the fizz off the top for small speakers).
void LowPass(Signal& signal, double cutoff);

// Deterministic noise and choices, so every build writes the same files.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Uniform();  // [0, 1)
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    float Bipolar() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

private:
    uint64_t state;
};

// A phase in [0, 1) that moves on by frequency / RATE each sample.
class Phase {
public:
    double Next(double frequency) {
        double now = value;
        value += frequency * DT;
        value -= std::floor(value);
        return now;
    }

private:
    double value = 0.0;
};

double Sine(double phase);
double Triangle(double phase);
// Band-limited (poly-BLEP) saw and pulse; `step` is frequency / RATE.
double Saw(double phase, double step);
double Pulse(double phase, double step, double width);

// Linear attack, then exponential decay with time constant `decay`.
double Perc(double t, double attack, double decay);
// Attack, decay to sustain, held until `length`, then released over `release`.
double Adsr(double t, double attack, double decay, double sustain, double length, double release);
// Exponential glide from `from` to `to` over `duration`, then `to`.
double Glide(double t, double duration, double from, double to);
double MidiToHz(double note);

// Zero-delay-feedback state-variable filter (low, band and high pass at once).
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    void Set(double cutoff, double q);
    Out Process(double input);

private:
    double k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0;
};

// Freeverb-style room: eight damped combs and four all-passes per channel.
class Reverb {
public:
    Reverb(double roomSize, double damping);
    // Mono in, stereo wet out.
    void Process(double input, double& left, double& right);

private:
    struct Line {
        std::vector<double> buffer;
        size_t index = 0;
        double store = 0.0;
    };
    static double Comb(Line& line, double input, double feedback, double damping);
    static double AllPass(Line& line, double input);

    std::vector<Line> combsL, combsR, passesL, passesR;
    double feedback, damping;
};

// Dry signal with `seconds` of room tail added, the wet part at `wet`; mono.
Signal WithReverb(const Signal& dry, double roomSize, float wet, double tailSeconds);

}  // namespace synth
