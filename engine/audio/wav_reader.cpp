/*
 * Turns the bytes of a RIFF/WAVE file into an AudioClip of float samples. Load reads a whole file
 * into memory and passes it to Decode, which runs a short-lived Decoder over the bytes. The
 * Decoder walks the chunks first, noting the format and where the sound lies, then checks the
 * format, and converts samples last, because the conversion divides by and steps with fields that
 * the check has vetted. Problems found on the way are thrown as DataError, starting with the name
 * given.
 */
#include "engine/audio/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

namespace {

// std::bit_cast by hand: emscripten's libc++ has no <bit> cast yet.
template <class To, class From>
To BitsTo(From bits) {
    // With a larger To the copy would read past `bits`; with a smaller one it would drop bytes.
    static_assert(sizeof(To) == sizeof(From));
    To value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
// Means that the real code sits in the sub-format; ReadFormat swaps it in before CheckFormat
// looks.
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MIN_RATE = 1000;
constexpr int MAX_RATE = 384000;

struct WavFormat {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Little-endian reads; the caller has checked the bounds.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened to unsigned first: as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes, so the blank in "fmt " counts.
bool IdIs(const uint8_t* p, const char* id) {
    return std::equal(p, p + 4, id);
}

class Decoder {
public:
    Decoder(std::span<const uint8_t> fileBytes, const std::string& fileName)
        : bytes(fileBytes), name(fileName) {}

    std::shared_ptr<AudioClip> Run() {
        // The length test comes first so that both tags can be read. The RIFF size at offset 4 is
        // ignored; bounds come from the real byte count.
        if (bytes.size() < 12 || !IdIs(bytes.data(), "RIFF") || !IdIs(bytes.data() + 8, "WAVE"))
            Fail("not a WAV file (no RIFF/WAVE header)");
        ReadChunks();
        // Tested after the whole walk, so the two chunks may come in either order. CheckFormat and
        // DecodeSamples dereference both without asking again.
        if (!format) Fail("no \"fmt \" chunk");
        if (!data) Fail("no \"data\" chunk");
        CheckFormat();
        return AudioClip::Create(std::filesystem::path(name).stem().string(), DecodeSamples(),
                                 format->channels, format->sampleRate);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw DataError(name + ": " + what); }

    void ReadChunks() {
        size_t at = 12;
        while (at + 8 <= bytes.size()) {
            const uint8_t* header = bytes.data() + at;
            size_t size = U32(header + 4);
            size_t body = at + 8;
            bool isData = IdIs(header, "data");
            // Compared by subtraction, since body + size could wrap where size_t has 32 bits; the
            // loop condition keeps body within the file, so the difference cannot go below zero.
            if (size > bytes.size() - body) {
                if (isData)
                    Fail("data chunk claims " + std::to_string(size) + " bytes but the file holds " +
                         std::to_string(bytes.size() - body) + " (truncated?)");
                if (IdIs(header, "fmt ")) Fail("truncated \"fmt \" chunk");
                break;  // a broken trailing metadata chunk does not spoil the sound
            }
            // A later "fmt " chunk replaces an earlier one, whereas the first data chunk is kept.
            if (IdIs(header, "fmt ")) ReadFormat(bytes.subspan(body, size));
            if (isData && !data) data = bytes.subspan(body, size);
            // A 5-byte body at 20 puts the next header at 26. If the last pad byte is missing,
            // `at` lands one past the end and the loop stops.
            at = body + size + (size & 1);  // chunks are padded to an even length
        }
    }

    void ReadFormat(std::span<const uint8_t> chunk) {
        if (chunk.size() < 16) Fail("\"fmt \" chunk is " + std::to_string(chunk.size()) + " bytes, needs 16");
        WavFormat f;
        f.code = U16(chunk.data());
        f.channels = U16(chunk.data() + 2);
        // The field may not fit an int, so larger rates are held just above the limit: 4000000000
        // becomes 384001, which CheckFormat still refuses.
        f.sampleRate = static_cast<int>(std::min<uint32_t>(U32(chunk.data() + 4), MAX_RATE + 1));
        f.blockAlign = U16(chunk.data() + 12);
        f.bits = U16(chunk.data() + 14);
        if (f.code == FORMAT_EXTENSIBLE) {
            if (chunk.size() < 40) Fail("extensible \"fmt \" chunk is too short for its sub-format");
            f.code = U16(chunk.data() + 24);  // the first two bytes of the sub-format GUID
        }
        format = f;
    }

    void CheckFormat() const {
        const WavFormat& f = *format;
        if (f.code != FORMAT_PCM && f.code != FORMAT_FLOAT)
            Fail("unsupported encoding " + std::to_string(f.code) + " (PCM or IEEE float only)");
        if (f.channels < 1 || f.channels > AudioClip::MAX_CHANNELS)
            Fail(std::to_string(f.channels) + " channels (mono or stereo only)");
        if (f.sampleRate < MIN_RATE || f.sampleRate > MAX_RATE)
            Fail("sample rate " + std::to_string(f.sampleRate) + " Hz is out of range");
        bool pcmBits = f.code == FORMAT_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
        bool floatBits = f.code == FORMAT_FLOAT && (f.bits == 32 || f.bits == 64);
        if (!pcmBits && !floatBits)
            Fail(std::to_string(f.bits) + "-bit " + (f.code == FORMAT_PCM ? "PCM" : "float") +
                 " is not supported");
        // Stereo 24-bit must give 2 * 24 / 8 = 6. This rules out padding between samples, so
        // DecodeSamples can step by bits / 8, and a zero block size, by which it would divide.
        if (f.blockAlign != f.channels * f.bits / 8)
            Fail("block size " + std::to_string(f.blockAlign) + " does not match " +
                 std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits");
        if (data->size() < static_cast<size_t>(f.blockAlign)) Fail("data chunk holds no sound");
    }

    std::vector<float> DecodeSamples() const {
        const int width = format->bits / 8;
        // A partial frame at the end is dropped rather than refusing the whole clip.
        const size_t frames = data->size() / static_cast<size_t>(format->blockAlign);
        // 10 bytes of 16-bit stereo make 10 / 4 = 2 frames and 4 samples; the last 2 bytes stay
        // unread.
        const size_t count = frames * static_cast<size_t>(format->channels);
        std::vector<float> out(count);
        const uint8_t* p = data->data();
        for (size_t i = 0; i < count; ++i, p += width) out[i] = DecodeOne(p);
        // Integer samples are finite by construction, so only float files are scanned. Finite
        // values beyond -1 to 1 pass unchanged.
        if (format->code == FORMAT_FLOAT &&
            !std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); }))
            Fail("holds float samples that are not finite numbers");
        return out;
    }

    float DecodeOne(const uint8_t* p) const {
        if (format->code == FORMAT_FLOAT) {
            if (format->bits == 32) {
                uint32_t raw = U32(p);
                return BitsTo<float>(raw);
            }
            // The high word is widened before the shift, as shifting a 32-bit value by 32 is
            // undefined.
            uint64_t raw = U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
            return static_cast<float>(BitsTo<double>(raw));
        }
        switch (format->bits) {
            case 8:
                // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
                // about 0.992.
                return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
            case 16:
                return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
            case 24: {
                // Moving the three bytes to the top and shifting back spreads bit 23 as the sign:
                // FF FF FF becomes 0xFFFFFF00, then -1.
                int32_t v =
                    static_cast<int32_t>(static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) << 8) >> 8;
                return static_cast<float>(v) / 8388608.0f;
            }
            // Only 32 bits can arrive here, as CheckFormat refuses other depths. A float keeps 24
            // significant bits, so the lowest ones are rounded away.
            default:
                return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
        }
    }

    std::span<const uint8_t> bytes;
    // A reference, as `bytes` and `data` are views: the caller's string and buffer must outlive
    // the Decoder.
    const std::string& name;
    std::optional<WavFormat> format;
    std::optional<std::span<const uint8_t>> data;
};

}  // namespace

std::shared_ptr<AudioClip> WavReader::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    return Decoder(bytes, name).Run();
}

std::shared_ptr<AudioClip> WavReader::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be opened");
    // One read of the whole file: a byte-wise iterator costs seconds over the game's clips in
    // unoptimised builds.
    std::error_code sizeError;
    auto size = std::filesystem::file_size(file, sizeError);
    if (sizeError) throw DataError(file.string() + ": cannot be read");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // Fails if fewer bytes arrive than the size promised, so a shortened file never decodes with a
    // tail of zeros.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw DataError(file.string() + ": cannot be read");
    }
    return Decode(bytes, file.string());
}

}  // namespace engine
