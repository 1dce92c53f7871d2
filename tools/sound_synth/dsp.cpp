/*
 * Makes and shapes sound sample by sample: oscillators, envelopes, a filter and a reverb, with
 * helpers that mix, level and fade whole buffers. The oscillators keep no state: the caller passes
 * the phase as a fraction of a cycle from 0 to 1 and, for those with sharp edges, the phase step
 * per sample. The filter and the reverb remember earlier samples, so each signal needs its own
 * instance, fed in order.
 */
#include "tools/sound_synth/dsp.h"

#include <algorithm>

namespace synth {

namespace {

// Freeverb's delay lengths at 44.1 kHz, scaled to our rate; the right channel is offset so the
// two sides decorrelate.
constexpr int COMB_LENGTHS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int PASS_LENGTHS[] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr double INPUT_GAIN = 0.015;

size_t Scaled(int length) {
    // Keeps the delay time rather than the sample count: at a RATE of 48000, 441 would become 480.
    return static_cast<size_t>(length * RATE / 44100);
}

// Correction that removes the step of a naive saw at a phase wrap (poly-BLEP).
double Blep(double t, double step) {
    // t / step counts samples since the wrap. A saw would jump from 1 to -1; with the correction
    // it meets at 0 from both sides. The two windows must not overlap, so `step` has to stay below
    // a half.
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - step) {
        t = (t - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

size_t Frames(double seconds) {
    return static_cast<size_t>(std::max(seconds, 0.0) * RATE + 0.5);
}

void MixInto(Signal& target, const Signal& source, double atSeconds, float gain) {
    const size_t start = Frames(atSeconds);
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

float Peak(const Signal& signal) {
    float peak = 0.0f;
    for (float v : signal) peak = std::max(peak, std::abs(v));
    return peak;
}

void Scale(Signal& signal, float gain) {
    for (float& v : signal) v *= gain;
}

void Normalize(Signal& signal, float peak) {
    const float current = Peak(signal);
    // Silence is left as it is, which also avoids dividing by zero.
    if (current > 0.0f) Scale(signal, peak / current);
}

void FadeEdges(Signal& signal, double inSeconds, double outSeconds) {
    const size_t fadeIn = std::min(Frames(inSeconds), signal.size());
    const size_t fadeOut = std::min(Frames(outSeconds), signal.size());
    // The gains for a fade of four samples are 0, 0.25, 0.5 and 0.75; the fade out mirrors them,
    // so the last sample is 0.
    for (size_t i = 0; i < fadeIn; ++i) signal[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

void LowPass(Signal& signal, double cutoff) {
    Svf filter;
    filter.Set(cutoff, 0.707);
    for (float& v : signal) v = static_cast<float>(filter.Process(v).low);
}

double Rng::Uniform() {
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The top 53 bits over 2^53 fill a double's precision and stay below 1.
    return static_cast<double>((state * 0x2545F4914F6CDD1Dull) >> 11) * (1.0 / 9007199254740992.0);
}

double Sine(double phase) {
    return std::sin(TAU * phase);
}

double Triangle(double phase) {
    return 1.0 - 4.0 * std::abs(phase - 0.5);
}

double Saw(double phase, double step) {
    return 2.0 * phase - 1.0 - Blep(phase, step);
}

double Pulse(double phase, double step, double width) {
    // Moves the falling edge to a wrap: with width 0.25, phase 0.25 gives 1.0 and then 0, where
    // Blep can smooth it. The rising edge sits at phase 0 and takes the opposite sign.
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    double naive = phase < width ? 1.0 : -1.0;
    return naive + Blep(phase, step) - Blep(shifted, step);
}

double Perc(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Adsr(double t, double attack, double decay, double sustain, double length, double release) {
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        return sustain + (1.0 - sustain) * std::exp(-(at - attack) / decay);
    };
    if (t < 0.0) return 0.0;
    if (t < length) return held(t);
    // Release starts from the level reached, not from sustain: a note of 0.05 s with an attack of
    // 0.1 s fades from 0.5 without a jump.
    return held(length) * std::exp(-(t - length) / release);
}

double Glide(double t, double duration, double from, double to) {
    if (t >= duration) return to;
    // Equal times give equal ratios, so 200 to 800 passes 400 halfway. Both ends must be above
    // zero.
    return from * std::pow(to / from, std::max(t, 0.0) / duration);
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void Svf::Set(double cutoff, double q) {
    // The tangent runs off to infinity at half the rate, so the cutoff is held below it. The
    // filter's memory is untouched, which lets the cutoff move during a sound.
    const double g = std::tan(3.141592653589793 * std::clamp(cutoff, 10.0, RATE * 0.45) / RATE);
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Out Svf::Process(double input) {
    const double v3 = input - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {v2, v1, input - k * v1 - v2};
}

// A room size of 1 gives a feedback of 0.98; with a feedback of 1 or more the echoes would not die
// away.
Reverb::Reverb(double roomSize, double dampingAmount)
    : feedback(0.7 + 0.28 * roomSize), damping(0.4 * dampingAmount) {
    for (int length : COMB_LENGTHS) {
        combsL.push_back({std::vector<double>(Scaled(length))});
        combsR.push_back({std::vector<double>(Scaled(length + STEREO_SPREAD))});
    }
    for (int length : PASS_LENGTHS) {
        passesL.push_back({std::vector<double>(Scaled(length))});
        passesR.push_back({std::vector<double>(Scaled(length + STEREO_SPREAD))});
    }
}

double Reverb::Comb(Line& line, double input, double fb, double damp) {
    double out = line.buffer[line.index];
    line.store = out * (1.0 - damp) + line.store * damp;
    line.buffer[line.index] = input + line.store * fb;
    line.index = (line.index + 1) % line.buffer.size();
    return out;
}

double Reverb::AllPass(Line& line, double input) {
    double delayed = line.buffer[line.index];
    line.buffer[line.index] = input + delayed * 0.5;
    line.index = (line.index + 1) % line.buffer.size();
    return delayed - input;
}

void Reverb::Process(double input, double& left, double& right) {
    const double in = input * INPUT_GAIN;
    left = right = 0.0;
    // The combs run side by side and are summed; the all-passes then run one after another to blur
    // the echoes.
    for (auto& comb : combsL) left += Comb(comb, in, feedback, damping);
    for (auto& comb : combsR) right += Comb(comb, in, feedback, damping);
    for (auto& pass : passesL) left = AllPass(pass, left);
    for (auto& pass : passesR) right = AllPass(pass, right);
}

Signal WithReverb(const Signal& dry, double roomSize, float wet, double tailSeconds) {
    Signal out = dry;
    // The added silence is what lets the tail ring out after the dry sound ends.
    out.resize(dry.size() + Frames(tailSeconds), 0.0f);
    Reverb reverb(roomSize, 0.5);
    for (float& v : out) {
        double left = 0.0, right = 0.0;
        reverb.Process(v, left, right);
        v += static_cast<float>((left + right) * 0.5 * wet);
    }
    return out;
}

}  // namespace synth
