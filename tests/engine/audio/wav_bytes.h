// Builds WAV files in memory, well-formed or broken on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// The defaults describe 48 kHz 16-bit mono PCM. Tests fill this by position, as in {3, 1, 48000,
// 32}, so the order of the fields has to stay.
struct WavSpec {
    uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 1;
    uint32_t sampleRate = 48000;
    uint16_t bits = 16;
    int blockAlign = -1;     // -1: channels × bits / 8
    uint16_t subFormat = 1;  // for extensible
};

// Appends the low bytes of value, lowest first, as WAV stores numbers: Put(out, 0x1234, 2) adds
// 0x34, 0x12. bytes may be at most 4, because shifting a 32-bit value by 32 or more is undefined.
inline void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutId(std::vector<uint8_t>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

inline std::vector<uint8_t> FmtChunk(const WavSpec& layout) {
    std::vector<uint8_t> out;
    const bool extensible = layout.format == 0xFFFE;
    PutId(out, "fmt ");
    // The chunk size leaves out the id and the size field itself. The extensible form has 24 bytes
    // more: a 2-byte length and the 22 bytes it announces.
    Put(out, extensible ? 40 : 16, 4);
    Put(out, layout.format, 2);
    Put(out, layout.channels, 2);
    Put(out, layout.sampleRate, 4);
    // Whole-number division: 12-bit mono comes out as 1 byte. An explicit blockAlign, even 0, is
    // written as given, and the byte rate follows it.
    const uint32_t align = layout.blockAlign >= 0 ? static_cast<uint32_t>(layout.blockAlign)
                                                  : layout.channels * layout.bits / 8u;
    Put(out, layout.sampleRate * align, 4);
    Put(out, align, 2);
    Put(out, layout.bits, 2);
    if (extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the sub-format,
        // whose first 2 bytes carry the format code.
        Put(out, 22, 2);
        Put(out, layout.bits, 2);
        Put(out, 0, 4);
        Put(out, layout.subFormat, 2);
        const uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        out.insert(out.end(), guidTail, guidTail + 14);
    }
    return out;
}

// claimedSize lets the header disagree with the payload: 1000 over 4 real bytes looks like a file
// cut short.
inline std::vector<uint8_t> DataChunk(const std::vector<uint8_t>& payload, int claimedSize = -1) {
    std::vector<uint8_t> out;
    PutId(out, "data");
    Put(out, claimedSize >= 0 ? static_cast<uint32_t>(claimedSize) : static_cast<uint32_t>(payload.size()),
        4);
    out.insert(out.end(), payload.begin(), payload.end());
    // Chunks start on even offsets, so an odd payload gets a pad byte that the size field does not
    // count.
    if (payload.size() % 2) out.push_back(0);
    return out;
}

// Joins the chunks in the order given and checks nothing, so a test can leave one out. The size
// field counts "WAVE" and the chunks, not the 8 bytes before them.
inline std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> body;
    PutId(body, "WAVE");
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    std::vector<uint8_t> out;
    PutId(out, "RIFF");
    Put(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline std::vector<uint8_t> Wav(const WavSpec& layout, const std::vector<uint8_t>& payload) {
    return Riff({FmtChunk(layout), DataChunk(payload)});
}

// 16-bit mono PCM of the given samples.
inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples, uint32_t rate = 48000,
                                  uint16_t channels = 1) {
    std::vector<uint8_t> payload;
    // The cast keeps the two's complement bits, so -1 is written as 0xFF, 0xFF.
    for (int16_t s : samples) Put(payload, static_cast<uint16_t>(s), 2);
    WavSpec layout;
    layout.sampleRate = rate;
    layout.channels = channels;
    return Wav(layout, payload);
}

}  // namespace engine::test
