/*
 * Rewrites Arabic text so that a plain left-to-right renderer can show it. UTF-8 is decoded to
 * code points, JoinForms picks a presentation form for each letter from its neighbours, and
 * ReorderLine puts each line in visual order through FriBidi. Joining must come first, because it
 * relies on logical order to tell the letter before from the letter after. Join stops after the
 * first step, while Shape does both.
 */
#include "engine/text/arabic_shaper.h"

#include <vector>

#include <fribidi.h>

#include "engine/text/internal/arabic_forms.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {
using namespace text_internal;

// Right-joining letters such as alef are absent here: they connect to the letter before them but
// not to the one after.
bool JoinsForward(uint32_t cp) {
    Joining j = JoiningOf(cp);
    return j == Joining::Dual || j == Joining::Causing;
}

bool JoinsBackward(uint32_t cp) {
    Joining j = JoiningOf(cp);
    return j == Joining::Dual || j == Joining::Right || j == Joining::Causing;
}

// Neighbours for joining skip the marks written on a letter.
size_t PreviousLetter(const std::vector<uint32_t>& cps, size_t i) {
    while (i > 0) {
        --i;
        if (JoiningOf(cps[i]) != Joining::Transparent) return i;
    }
    // Signals that no letter lies on this side, which callers must test before using it as an
    // index.
    return SIZE_MAX;
}

size_t NextLetter(const std::vector<uint32_t>& cps, size_t i) {
    for (++i; i < cps.size(); ++i) {
        if (JoiningOf(cps[i]) != Joining::Transparent) return i;
    }
    return SIZE_MAX;
}

// Three dual-joining letters in a row become initial, medial and final; one alone stays isolated.
std::vector<uint32_t> JoinForms(const std::vector<uint32_t>& cps) {
    std::vector<uint32_t> out;
    out.reserve(cps.size());
    for (size_t i = 0; i < cps.size(); ++i) {
        const uint32_t cp = cps[i];
        // Copied as they are, yet they still count as neighbours when the letters around them are
        // looked at.
        if (!HasPresentationForms(cp)) {
            out.push_back(cp);
            continue;
        }
        const size_t prev = PreviousLetter(cps, i);
        const size_t next = NextLetter(cps, i);
        // A connection needs both sides: this letter must reach back and the previous one must
        // reach forward.
        const bool joinsBefore = prev != SIZE_MAX && JoinsBackward(cp) && JoinsForward(cps[prev]);
        if (cp == LAM && next != SIZE_MAX && IsAlef(cps[next])) {
            // One ligature replaces both letters, and marks written on the lam are copied after it
            // so they are not lost. Lam, mark, alef thus becomes ligature, mark.
            out.push_back(LamAlefLigature(cps[next], joinsBefore));
            out.insert(out.end(), cps.begin() + static_cast<ptrdiff_t>(i) + 1,
                       cps.begin() + static_cast<ptrdiff_t>(next));
            i = next;  // the alef's own marks follow as usual
            continue;
        }
        const bool joinsAfter = next != SIZE_MAX && JoinsForward(cp) && JoinsBackward(cps[next]);
        ArabicForm form = ArabicForm::Isolated;
        if (joinsBefore && joinsAfter)
            form = ArabicForm::Medial;
        else if (joinsAfter)
            form = ArabicForm::Initial;
        else if (joinsBefore)
            form = ArabicForm::Final;
        out.push_back(PresentationForm(cp, form));
    }
    return out;
}

// Right-to-left paragraph, rules of the bidirectional algorithm through FriBiDi.
void ReorderLine(uint32_t* line, size_t count) {
    if (count == 0) return;
    const auto length = static_cast<FriBidiStrIndex>(count);
    std::vector<FriBidiCharType> types(count);
    std::vector<FriBidiBracketType> brackets(count);
    std::vector<FriBidiLevel> levels(count);
    fribidi_get_bidi_types(line, length, types.data());
    fribidi_get_bracket_types(line, length, types.data(), brackets.data());
    // The direction is fixed instead of being detected, so a line that opens with a Latin word is
    // still laid out from the right.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // Zero means failure; the line then keeps its logical order and its brackets unmirrored.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0)
        return;
    // Mirroring has to precede reordering, since the levels are indexed by logical position.
    fribidi_shape_mirroring(levels.data(), length, line);
    // Fails only when out of memory, leaving the line in logical order.
    const FriBidiLevel done = fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, base,
                                                   levels.data(), line, nullptr);
    (void)done;
}
}  // namespace

std::string ArabicShaper::Join(std::string_view utf8) {
    return EncodeUtf8(JoinForms(DecodeUtf8(utf8).codepoints));
}

std::string ArabicShaper::Shape(std::string_view utf8) {
    std::vector<uint32_t> cps = JoinForms(DecodeUtf8(utf8).codepoints);
    size_t lineStart = 0;
    // Runs one step past the end so that a last line without a line feed is handled too. For
    // "ab\ncd" the calls cover 0 to 1 and 3 to 4; the line feeds stay in place, which keeps the
    // lines in order.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != '\n') continue;
        ReorderLine(cps.data() + lineStart, i - lineStart);
        lineStart = i + 1;
    }
    return EncodeUtf8(cps);
}

bool ArabicShaper::IsShaped(std::string_view utf8) {
    const std::vector<uint32_t> cps = DecodeUtf8(utf8).codepoints;
    return IsShapedArabic(cps.data(), cps.size());
}

}  // namespace engine
