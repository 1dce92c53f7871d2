/*
 * Plays one clip from a fractional frame position, adding it to a stereo buffer or just moving the
 * position on. Render resamples by linear interpolation and hands the case of equal rates to
 * RenderDirect, which copies without it. Render and Advance return false once the voice has ended,
 * and the caller is expected to drop it then.
 */
#include "engine/audio/audio_voice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Stereo frame of the clip at a fractional position; the sample after the last one is the
// first one again when looping, silence otherwise.
struct Reader {
    const float* samples;
    size_t frameCount;
    bool loop;

    // frameCount serves as the index past the end, which At reads as silence.
    size_t Next(size_t index) const { return index + 1 < frameCount ? index + 1 : (loop ? 0 : frameCount); }
    float At(size_t index, size_t stride, size_t channel) const {
        return index < frameCount ? samples[index * stride + channel] : 0.0f;
    }
};

}  // namespace

// Returns false when the clip is over. The remainder, rather than a reset to zero, keeps the
// overshoot: position 250 in a looping clip of 100 frames becomes 50.
bool AudioVoice::Wrap() {
    const double length = static_cast<double>(clip->FrameCount());
    if (position < length) return true;
    if (!loop || length <= 0.0) return false;
    position = std::fmod(position, length);
    return true;
}

bool AudioVoice::Render(float* out, size_t frames, double step, float gain) {
    if (!clip || clip->FrameCount() == 0) return false;
    // A negative lastGain means there is no previous block to ramp from, so the voice starts at
    // full target gain.
    const float startGain = lastGain < 0.0f ? gain : lastGain;
    // Spreads the change over the block: from 0.5 to 1.0 across 1000 frames adds 0.0005 per frame.
    const float gainStep = frames > 0 ? (gain - startGain) / static_cast<float>(frames) : 0.0f;
    lastGain = gain;
    // Stepping by whole frames from a whole position lands on real samples, so interpolation would
    // change nothing.
    if (step == 1.0 && position == std::floor(position))
        return RenderDirect(out, frames, startGain * volumeScale, gainStep * volumeScale);
    const Reader reader{clip->Samples().data(), clip->FrameCount(), loop};
    const bool stereo = clip->Channels() == 2;
    const size_t stride = stereo ? 2 : 1;
    float g = startGain * volumeScale;
    const float gStep = gainStep * volumeScale;
    for (size_t i = 0; i < frames; ++i) {
        const size_t i0 = static_cast<size_t>(position);
        const size_t i1 = reader.Next(i0);
        const float t = static_cast<float>(position - static_cast<double>(i0));
        const float l0 = reader.At(i0, stride, 0);
        // At position 2.25 this gives three quarters of sample 2 and one quarter of sample 3.
        const float left = l0 + (reader.At(i1, stride, 0) - l0) * t;
        float right = left;
        if (stereo) {
            const float r0 = reader.At(i0, stride, 1);
            right = r0 + (reader.At(i1, stride, 1) - r0) * t;
        }
        out[2 * i] += left * g;
        out[2 * i + 1] += right * g;
        g += gStep;
        position += step;
        // Wrapping after each step keeps the index within the clip for the next read. At the end
        // of a clip that doesn't loop, the rest of the buffer keeps what other voices put there.
        if (!Wrap()) return false;
    }
    return true;
}

bool AudioVoice::RenderDirect(float* out, size_t frames, float gain, float gainStep) {
    const float* samples = clip->Samples().data();
    const size_t length = clip->FrameCount();
    const size_t stride = static_cast<size_t>(clip->Channels());
    const size_t right = stride - 1;  // mono reads the same sample for both sides
    size_t at = static_cast<size_t>(position);
    for (size_t done = 0; done < frames;) {
        // Runs stop at the clip's end: at frame 90 of a looping 100-frame clip, 64 frames are made
        // of runs of 10 and 54.
        const size_t run = std::min(frames - done, length - at);
        const float* in = samples + at * stride;
        float* to = out + 2 * done;
        for (size_t i = 0; i < run; ++i, gain += gainStep) {
            to[2 * i] += in[i * stride] * gain;
            to[2 * i + 1] += in[i * stride + right] * gain;
        }
        done += run;
        at += run;
        if (at < length) continue;
        if (!loop) {
            // Left at the clip's length, which Wrap also treats as ended.
            position = static_cast<double>(at);
            return false;
        }
        at = 0;
    }
    position = static_cast<double>(at);
    return true;
}

bool AudioVoice::Advance(double clipFrames) {
    if (!clip || clip->FrameCount() == 0) return false;
    // Forgets the last gain, so a Render after silent advancing starts at its own gain instead of
    // ramping from an old one.
    lastGain = -1.0f;
    position += clipFrames;
    return Wrap();
}

// The position counts clip frames, so dividing by the clip's own rate gives clip time whatever the
// pitch.
double AudioVoice::Seconds() const {
    return clip ? position / clip->Frequency() : 0.0;
}

}  // namespace engine
