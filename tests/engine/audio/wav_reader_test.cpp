/*
 * Tests the WAV reader on files built in memory, then through the resource cache on files in a
 * temporary folder. The table tests pair each built file with what must come out: samples for the
 * supported encodings, and for the broken ones a DataError that names the file and the fault. The
 * last test shows the other side of the same failure, where Resources turns a broken file into a
 * null clip and one logged error.
 */
#include "engine/audio/wav_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "../core/log_capture.h"
#include "audio_fixture.h"
#include "engine/audio/audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "wav_bytes.h"

namespace engine {
namespace {

using test::Put;
using test::WavSpec;

// Writes the low width bytes of each value, lowest first, so one list of numbers serves 16, 24 and
// 32-bit samples alike.
std::vector<uint8_t> Bytes(std::initializer_list<uint32_t> values, int width) {
    std::vector<uint8_t> out;
    for (uint32_t v : values) Put(out, v, width);
    return out;
}

TEST(WavReader, DecodesEverySupportedEncoding) {
    struct Case {
        const char* name;
        WavSpec layout;
        std::vector<uint8_t> payload;
        std::vector<float> expected;
    };
    // The raw bits of the floats, since Bytes takes unsigned integers and passing a float would
    // convert its value instead.
    const uint32_t quarter = std::bit_cast<uint32_t>(0.25f),
                   minusThreeQuarters = std::bit_cast<uint32_t>(-0.75f);
    // Put handles 32 bits at a time, so the double goes into its payload as two halves, the low
    // one first.
    const uint64_t eighth = std::bit_cast<uint64_t>(0.125);
    // Integer samples are divided by half their range: 16-bit 0x4000 is 16384 / 32768 = 0.5. 8-bit
    // samples are unsigned and centred on 128, so 255 gives 127 / 128. The 24-bit 0xFFFFFF is -1
    // and must have its sign extended, or it would come out close to +2.
    const Case cases[] = {
        {"8-bit unsigned", {1, 1, 48000, 8}, {0, 128, 255}, {-1.0f, 0.0f, 127.0f / 128.0f}},
        {"16-bit",
         {1, 1, 48000, 16},
         Bytes({0x8000, 0, 0x4000, 0x7FFF}, 2),
         {-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f}},
        {"24-bit",
         {1, 1, 48000, 24},
         Bytes({0x800000, 0x400000, 0xFFFFFF}, 3),
         {-1.0f, 0.5f, -1.0f / 8388608.0f}},
        {"32-bit integer", {1, 1, 48000, 32}, Bytes({0x80000000u, 0x40000000u}, 4), {-1.0f, 0.5f}},
        {"32-bit float", {3, 1, 48000, 32}, Bytes({quarter, minusThreeQuarters}, 4), {0.25f, -0.75f}},
        {"64-bit float",
         {3, 1, 48000, 64},
         Bytes({static_cast<uint32_t>(eighth), static_cast<uint32_t>(eighth >> 32)}, 4),
         {0.125f}},
        {"extensible float", {0xFFFE, 1, 48000, 32, -1, 3}, Bytes({quarter}, 4), {0.25f}},
        {"extensible PCM", {0xFFFE, 1, 48000, 16, -1, 1}, Bytes({0x4000}, 2), {0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = WavReader::Decode(test::Wav(c.layout, c.payload), "clip.wav");
        // Must stop the test on a mismatch, because the loop below indexes the clip by the
        // expected length.
        ASSERT_EQ(clip->FrameCount(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(clip->Sample(i, 0), c.expected[i]) << i;
    }
}

TEST(WavReader, KeepsChannelsRateAndSkipsOtherChunks) {
    // A metadata chunk of odd length before "fmt " must be stepped over with its pad byte.
    std::vector<uint8_t> list;
    test::PutId(list, "LIST");
    Put(list, 3, 4);
    list.insert(list.end(), {'a', 'b', 'c', 0});
    WavSpec layout{1, 2, 22050, 16};
    auto bytes = test::Riff(
        {list, test::FmtChunk(layout), test::DataChunk(Bytes({0x4000, 0xC000, 0x2000, 0xE000}, 2))});
    auto clip = WavReader::Decode(bytes, "Sounds/Stereo.wav");
    // The name is the path without its folder and extension.
    EXPECT_EQ(clip->Name(), "Stereo");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    ASSERT_EQ(clip->FrameCount(), 2u);
    // Frame 1 is the second left and right pair, 0x2000 and 0xE000: 8192 / 32768 = 0.25 and its
    // negative. Swapped channels would flip both signs.
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.25f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), -0.25f);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0 / 22050.0);
}

TEST(WavReader, RefusesBrokenFilesNamingFileAndFault) {
    const auto pcm = Bytes({1, 2}, 2);
    const uint32_t nan = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
    // This chunk agrees with its own size of 12, so it fails for being shorter than the 16 bytes a
    // format needs, not for being cut off.
    std::vector<uint8_t> shortFmt;
    test::PutId(shortFmt, "fmt ");
    Put(shortFmt, 12, 4);
    shortFmt.resize(shortFmt.size() + 12, 0);
    auto aiff = test::Pcm16({1, 2});
    // Offset 8 is where "WAVE" stands, after the 4-byte "RIFF" and the 4-byte size; the rest of
    // the file stays valid.
    std::copy_n("AIFF", 4, aiff.begin() + 8);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* fault;
    };
    // Most rows spoil one thing in a file that is otherwise sound, so the message must name that
    // very fault. The message gives the encoding in decimal: 0x55 is 85. The three-channel row has
    // three samples, a whole frame, so the channel count is what stops it. Block size 4
    // contradicts 16-bit mono, which needs 2.
    const Case cases[] = {
        {"empty file", {}, "not a WAV file"},
        {"another RIFF kind", aiff, "not a WAV file"},
        {"no format", test::Riff({test::DataChunk(pcm)}), "no \"fmt \" chunk"},
        {"no data", test::Riff({test::FmtChunk({})}), "no \"data\" chunk"},
        {"short format", test::Riff({shortFmt, test::DataChunk(pcm)}), "needs 16"},
        {"truncated data", test::Riff({test::FmtChunk({}), test::DataChunk(pcm, 1000)}), "truncated"},
        {"compressed", test::Wav({0x55, 1, 48000, 16}, pcm), "unsupported encoding 85"},
        {"three channels", test::Wav({1, 3, 48000, 16}, Bytes({1, 2, 3}, 2)), "3 channels"},
        {"12-bit", test::Wav({1, 1, 48000, 12}, pcm), "12-bit PCM is not supported"},
        {"16-bit float", test::Wav({3, 1, 48000, 16}, pcm), "16-bit float is not supported"},
        {"wrong block size", test::Wav({1, 1, 48000, 16, 4}, pcm), "block size 4"},
        {"zero rate", test::Wav({1, 1, 0, 16}, pcm), "sample rate 0 Hz"},
        {"no samples", test::Wav({}, {}), "holds no sound"},
        {"not a number", test::Wav({3, 1, 48000, 32}, Bytes({nan}, 4)), "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            WavReader::Decode(c.bytes, "Sounds/Bad.wav");
            // Reached when Decode did not throw. ADD_FAILURE records the failure without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            // rfind with start 0 can match at the very beginning alone, which makes this a test
            // for the prefix.
            EXPECT_EQ(message.rfind("Sounds/Bad.wav: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

// Clips come through the resource cache from any resources folder, broken ones as none.
TEST(WavReader, LoadsThroughResourcesFromAFurtherFolder) {
    RegisterAudioTypes();
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("drizzle_wav_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Sounds");
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the engine reads it.
        std::ofstream(dir / "Sounds" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // 24000 samples at the default 48 kHz last 0.5 s.
    write("Beep.wav", test::Pcm16(std::vector<int16_t>(24000, 1000)));
    write("Broken.wav", {'R', 'I', 'F', 'F'});
    LogCapture log;
    {
        // Scoped so that the clip and the engine are gone before the folder is removed and the log
        // is read.
        Engine engine(test::TestConfig({dir}));
        auto beep = Resources::Load<AudioClip>("Sounds/Beep");
        ASSERT_TRUE(beep);
        EXPECT_DOUBLE_EQ(beep->Length(), 0.5);
        EXPECT_EQ(beep->ResourcePath(), "Sounds/Beep");
        EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Broken"));
    }
    std::filesystem::remove_all(dir);
    auto errors = log.Messages(LogLevel::Error);
    // Exactly one error: the good file must not log one, and the broken one must not be reported
    // twice.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.wav: not a WAV file"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
