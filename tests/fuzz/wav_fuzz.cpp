// WAV sound files.
#include "engine/audio/wav_reader.h"
#include "engine/core/reflection.h"
#include "fuzz_support.h"

// Decodes the bytes in place as a sound; a DataError is an accepted outcome, other exceptions
// escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    try {
        engine::WavReader::Decode(std::span<const uint8_t>(data, size), "fuzz.wav");
    } catch (const engine::DataError&) {
    }
    return 0;
}
