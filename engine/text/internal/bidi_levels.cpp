/*
 * Finds the embedding level of each character with FriBidi and puts runs of characters into
 * display order. ResolveBidiLevels works on a whole paragraph; VisualOrder then takes one level
 * for each run of a line. The overloads that return a value forward to the ones that fill the
 * caller's storage.
 */
#include "engine/text/internal/bidi_levels.h"

#include <algorithm>

#include <fribidi.h>

namespace engine::text_internal {

namespace {
FriBidiParType ParagraphType(TextDirection direction) {
    switch (direction) {
        case TextDirection::LeftToRight:
            return FRIBIDI_PAR_LTR;
        case TextDirection::RightToLeft:
            return FRIBIDI_PAR_RTL;
        case TextDirection::Auto:
            break;
    }
    return FRIBIDI_PAR_ON;
}

// Arabic numbers and explicit direction marks count too, since they can raise levels without any
// right-to-left letter.
bool HasRightToLeft(const FriBidiCharType* types, size_t count) {
    return std::any_of(types, types + count, [](FriBidiCharType t) {
        return FRIBIDI_IS_RTL(t) || FRIBIDI_IS_ARABIC(t) || FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t);
    });
}
}  // namespace

BidiLevels ResolveBidiLevels(const uint32_t* codepoints, size_t count, TextDirection direction) {
    BidiLevels out;
    ResolveBidiLevels(codepoints, count, direction, out);
    return out;
}

void ResolveBidiLevels(const uint32_t* codepoints, size_t count, TextDirection direction, BidiLevels& out) {
    // Set first, so each early return below leaves a complete left-to-right result.
    out.levels.assign(count, 0);
    out.rightToLeft = false;
    if (count == 0) return;
    const auto length = static_cast<FriBidiStrIndex>(count);
    // Kept from call to call, so laying out a changed label allocates nothing once warm.
    thread_local std::vector<FriBidiCharType> types;
    thread_local std::vector<FriBidiBracketType> brackets;
    thread_local std::vector<FriBidiLevel> levels;
    types.resize(count);
    fribidi_get_bidi_types(codepoints, length, types.data());
    // Most labels hold no right-to-left text at all; they need no resolution.
    if (direction != TextDirection::RightToLeft && !HasRightToLeft(types.data(), count)) return;

    brackets.resize(count);
    fribidi_get_bracket_types(codepoints, length, types.data(), brackets.data());
    levels.assign(count, 0);
    FriBidiParType base = ParagraphType(direction);
    // base goes in as the requested direction and comes back as the resolved one, which
    // rightToLeft reads. The return value is the highest level plus one, so 0 can only mean
    // failure.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) ==
        0) {
        return;  // only on allocation failure; left to right is the safe reading
    }
    out.rightToLeft = FRIBIDI_IS_RTL(base);
    for (size_t i = 0; i < count; ++i) out.levels[i] = static_cast<uint8_t>(levels[i]);
}

std::vector<size_t> VisualOrder(const std::vector<uint8_t>& runLevels) {
    std::vector<size_t> order;
    VisualOrder(runLevels, order);
    return order;
}

// Entry k of order is the logical index of the k-th run from the left, counting from 0. Levels {1,
// 2, 2, 1} give 0 2 1 3 after the pass for level 2 and 3 1 2 0 after level 1.
void VisualOrder(const std::vector<uint8_t>& runLevels, std::vector<size_t>& order) {
    order.resize(runLevels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (runLevels.empty()) return;
    const uint8_t highest = *std::max_element(runLevels.begin(), runLevels.end());
    // Stays 255 when there is no odd level, so nothing is reversed and the logical order stands.
    uint8_t lowestOdd = 255;
    for (uint8_t level : runLevels) {
        if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
    }
    // From the highest level down to the lowest odd one, reverse every stretch at that level or above.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < order.size()) {
            // Looks the level up through order, because earlier passes may have moved the runs.
            if (runLevels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && runLevels[order[j]] >= level) ++j;
            std::reverse(order.begin() + static_cast<ptrdiff_t>(i),
                         order.begin() + static_cast<ptrdiff_t>(j));
            i = j;
        }
    }
}

}  // namespace engine::text_internal
