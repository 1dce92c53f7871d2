// Replay files (--input).
#include <stdexcept>

#include "engine/app/input_replay.h"
#include "fuzz_support.h"

// Parses the bytes as a replay, then asks for the events of successive frames, at most 1000, so an
// unfinished replay ends too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::InputReplay replay = engine::InputReplay::Parse(fuzz::Text(data, size), "fuzz.jsonl");
        for (uint64_t frame = 0; !replay.Finished() && frame < 1000; ++frame) replay.EventsAt(frame);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
