/*
 * Checks the audio ring buffer, first on one thread with a write that crosses the end of its
 * storage, then with a writer and a reader thread running at once. Both tests feed it numbered
 * stereo frames, so a lost, repeated or reordered frame shows up as a wrong value.
 */
#include "engine/audio/audio_ring_buffer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

// Frame i holds first + i on the left and its negative on the right, so a sample tells both its
// frame and its side.
std::vector<float> Frames(float first, size_t count) {
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(first + static_cast<float>(i));
        out.push_back(-(first + static_cast<float>(i)));
    }
    return out;
}

TEST(AudioRingBuffer, TakesWhatFitsAndGivesWhatIsThereAcrossTheWrap) {
    AudioRingBuffer ring(8);
    EXPECT_EQ(ring.Write(Frames(0, 6).data(), 6), 6u);
    std::vector<float> out(2 * 8);
    EXPECT_EQ(ring.Read(out.data(), 4), 4u);
    EXPECT_EQ(out[6], 3.0f);
    // 2 left, 6 free: the write wraps round the end.
    EXPECT_EQ(ring.Write(Frames(6, 10).data(), 10), 6u);
    EXPECT_EQ(ring.Free(), 0u);
    // Asks for 16 frames but gets the 8 held: 4 and 5 from the first write, then 6 to 11 from the
    // second.
    EXPECT_EQ(ring.Read(out.data(), 16), 8u);
    EXPECT_EQ(out, Frames(4, 8));
    EXPECT_EQ(ring.Available(), 0u);
    EXPECT_EQ(ring.Read(out.data(), 1), 0u);
}

TEST(AudioRingBuffer, KeepsOrderBetweenAWriterAndAReaderThread) {
    // Frame numbers stay below 2^24, so a float holds them exactly and the reader may compare with
    // ==.
    constexpr size_t TOTAL = 200000;
    AudioRingBuffer ring(512);
    std::thread writer([&] {
        size_t sent = 0;
        while (sent < TOTAL) {
            const size_t n = std::min<size_t>(97, TOTAL - sent);
            const auto block = Frames(static_cast<float>(sent), n);
            // A full ring takes fewer frames than offered, perhaps none; sent moves on by those
            // taken, and the rest are made again on the next pass.
            sent += ring.Write(block.data(), n);
        }
    });
    size_t received = 0;
    bool inOrder = true;
    std::vector<float> block(2 * 61);
    while (received < TOTAL) {
        const size_t n = ring.Read(block.data(), 61);
        for (size_t i = 0; i < n; ++i) {
            inOrder = inOrder && block[2 * i] == static_cast<float>(received + i) &&
                      block[2 * i + 1] == -block[2 * i];
        }
        received += n;
    }
    writer.join();
    EXPECT_TRUE(inOrder);
}

}  // namespace
}  // namespace engine
