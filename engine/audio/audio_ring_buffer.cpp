/*
 * Passes stereo frames through a fixed circular store using two growing counters, one advanced by
 * Write and the other by Read. Their difference is the fill level, and each counter modulo the
 * capacity gives the place in the store.
 */
#include "engine/audio/audio_ring_buffer.h"

#include <algorithm>

namespace engine {

// At least one frame, since both sides take a modulo by the capacity.
AudioRingBuffer::AudioRingBuffer(size_t capacityFrames)
    : capacity(std::max<size_t>(capacityFrames, 1)), samples(capacity * 2) {
}

size_t AudioRingBuffer::Available() const {
    return static_cast<size_t>(written.load(std::memory_order_acquire) -
                               read.load(std::memory_order_acquire));
}

size_t AudioRingBuffer::Write(const float* interleaved, size_t frames) {
    const uint64_t w = written.load(std::memory_order_relaxed);
    // Acquire pairs with the reader's release, so space counted as free has really been copied
    // out.
    const uint64_t r = read.load(std::memory_order_acquire);
    const size_t n = std::min(frames, capacity - static_cast<size_t>(w - r));
    const size_t start = static_cast<size_t>(w % capacity);
    // The copy is split where the store ends: with capacity 8, start 6 and n = 5, two frames go at
    // the end and three at the front.
    const size_t first = std::min(n, capacity - start);
    std::copy(interleaved, interleaved + first * 2, samples.begin() + static_cast<std::ptrdiff_t>(start * 2));
    std::copy(interleaved + first * 2, interleaved + n * 2, samples.begin());
    // Published only after both copies, so the reader cannot see a count that covers unwritten
    // samples.
    written.store(w + n, std::memory_order_release);
    return n;
}

size_t AudioRingBuffer::Read(float* interleaved, size_t frames) {
    const uint64_t r = read.load(std::memory_order_relaxed);
    const uint64_t w = written.load(std::memory_order_acquire);
    const size_t n = std::min(frames, static_cast<size_t>(w - r));
    const size_t start = static_cast<size_t>(r % capacity);
    const size_t first = std::min(n, capacity - start);
    const float* base = samples.data();
    std::copy(base + start * 2, base + (start + first) * 2, interleaved);
    std::copy(base, base + (n - first) * 2, interleaved + first * 2);
    // Storing this earlier would let the writer overwrite frames still being copied out.
    read.store(r + n, std::memory_order_release);
    return n;
}

}  // namespace engine
