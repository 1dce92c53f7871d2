// The gesture pattern store's text.
#include "fuzz_support.h"
#include "game/gestures/recognizer_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    (void)RecognizerData::Parse(fuzz::Text(data, size));
    return 0;
}
