// Splitting a paragraph into runs that shape as one: same font, script and embedding level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <hb.h>

namespace engine {
class FontAsset;
}

namespace engine::text_internal {

struct TextRun {
    size_t start = 0;
    size_t end = 0;
    int font = -1;  // index in the font chain; -1 for an inline object
    hb_script_t script = HB_SCRIPT_COMMON;
    uint8_t level = 0;
};

// `levels` has one entry per character of [start, end). A character goes to the first font of
// `chain` that has it (marks and joiners stay with the character before), else to the first font.
std::vector<TextRun> Itemize(const uint32_t* text, size_t start, size_t end, const uint8_t* levels,
                             const std::vector<const FontAsset*>& chain, bool keepScripts);
// The same into `runs`' storage.
void Itemize(const uint32_t* text, size_t start, size_t end, const uint8_t* levels,
             const std::vector<const FontAsset*>& chain, bool keepScripts, std::vector<TextRun>& runs);

}  // namespace engine::text_internal
