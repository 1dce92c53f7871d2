// Stereo frames handed from the main thread (which mixes) to a device thread (which plays).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// One writer thread and one reader thread, lock-free: neither ever waits for the other, so the
// device callback cannot stall behind a slow frame; it reads what is there and pads with silence.
class AudioRingBuffer {
public:
    explicit AudioRingBuffer(size_t capacityFrames);

    size_t Capacity() const { return capacity; }
    // Frames written and not yet read, as seen from either thread.
    size_t Available() const;
    size_t Free() const { return capacity - Available(); }

    // Writer side. Returns how many frames fitted.
    size_t Write(const float* interleaved, size_t frames);
    // Reader side. Returns how many frames there were.
    size_t Read(float* interleaved, size_t frames);

private:
    size_t capacity;
    std::vector<float> samples;
    // Frame counts since the start; only ever grow, so full and empty are told apart.
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> read{0};
};

}  // namespace engine
