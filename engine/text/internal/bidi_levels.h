// Bidirectional embedding levels of a paragraph (FriBiDi) and the visual order of level runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/text/text_layout.h"

namespace engine::text_internal {

struct BidiLevels {
    std::vector<uint8_t> levels;  // one per character; odd levels run right to left
    bool rightToLeft = false;     // the paragraph's resolved direction
};

BidiLevels ResolveBidiLevels(const uint32_t* codepoints, size_t count, TextDirection direction);
// The same into `out`'s storage (these reuse what they were given, for layouts made often).
void ResolveBidiLevels(const uint32_t* codepoints, size_t count, TextDirection direction, BidiLevels& out);

// Rule L2: the left-to-right order of a line's runs, given their levels in logical order.
std::vector<size_t> VisualOrder(const std::vector<uint8_t>& runLevels);
void VisualOrder(const std::vector<uint8_t>& runLevels, std::vector<size_t>& order);

}  // namespace engine::text_internal
