// Where mixed sound goes: a device backend (SDL) or nothing at all in headless runs.
#pragma once

#include <cstddef>

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int SampleRate() const = 0;
    // Frames the output can take now to stay topped up; called once a frame on the main thread.
    virtual size_t FramesWanted() = 0;
    // Interleaved stereo float, at most FramesWanted() frames.
    virtual void Write(const float* frames, size_t count) = 0;
};

}  // namespace engine
