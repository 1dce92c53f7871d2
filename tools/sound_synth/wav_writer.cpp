/*
 * Turns float signals into 16-bit WAV files. Both WriteWav overloads convert their samples to one
 * interleaved list, and Write puts the header and data together in memory before writing them out
 * in one go.
 */
#include "tools/sound_synth/wav_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace synth {

namespace {

// WAV numbers are little-endian, so 0x1234 is stored as 34 12.
void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

int16_t ToPcm(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

bool Write(const std::filesystem::path& file, const std::vector<int16_t>& interleaved, int channels) {
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::string out = "RIFF";
    // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
    // then the samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, RATE);
    Put32(out, static_cast<uint32_t>(RATE * channels * 2));
    Put16(out, static_cast<uint32_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t s : interleaved) Put16(out, static_cast<uint16_t>(s));
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(stream);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Signal& mono) {
    std::vector<int16_t> pcm(mono.size());
    std::transform(mono.begin(), mono.end(), pcm.begin(), ToPcm);
    return Write(file, pcm, 1);
}

// Left comes first in each pair, and a longer side is cut to the shorter.
bool WriteWav(const std::filesystem::path& file, const Stereo& stereo) {
    const size_t n = std::min(stereo.left.size(), stereo.right.size());
    std::vector<int16_t> pcm(n * 2);
    for (size_t i = 0; i < n; ++i) {
        pcm[2 * i] = ToPcm(stereo.left[i]);
        pcm[2 * i + 1] = ToPcm(stereo.right[i]);
    }
    return Write(file, pcm, 2);
}

}  // namespace synth
