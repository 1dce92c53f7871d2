// Level data texts, cut into tokens as a level reads them.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/level/level_generic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> tokens;
    Base::TokenizeLevelData(fuzz::Text(data, size), tokens);
    return 0;
}
