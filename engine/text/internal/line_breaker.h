// Where a paragraph may wrap, and greedy wrapping to a width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::text_internal {

struct LineRange {
    size_t start = 0;
    size_t end = 0;  // past the last character shown; spaces the line ends with hang outside
};

// True for spaces a line may end in without showing them.
bool IsBreakSpace(uint32_t codepoint);

// A simple subset of the Unicode line breaking rules: after spaces, after a hyphen inside a word,
// and around CJK characters except before closing and after opening punctuation. `splittable`
// (count + 1 entries) tells where a character cluster allows a cut at all.
bool CanBreakBefore(const uint32_t* codepoints, size_t count, size_t index,
                    const std::vector<bool>& splittable);

// Greedy: each line takes as much as fits in `maxWidth`; a word wider than a whole line is cut
// between clusters; a cluster wider than the line stands alone. maxWidth <= 0: one line.
std::vector<LineRange> BreakLines(const uint32_t* codepoints, const float* advances, size_t count,
                                  const std::vector<bool>& splittable, float maxWidth);
// The same into `lines`' storage.
void BreakLines(const uint32_t* codepoints, const float* advances, size_t count,
                const std::vector<bool>& splittable, float maxWidth, std::vector<LineRange>& lines);

}  // namespace engine::text_internal
