// PNG images.
#include <vector>

#include "engine/core/reflection.h"
#include "engine/render/png_codec.h"
#include "fuzz_support.h"

// Decodes a copy of the bytes as an image; a DataError is an accepted outcome, other exceptions
// escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::PngCodec::Decode(std::vector<uint8_t>(data, data + size), "fuzz.png");
    } catch (const engine::DataError&) {
    }
    return 0;
}
