/*
 * Maps Arabic letters to their joining behaviour and to the code points of their joined shapes.
 * One sorted table, searched by FindLetter, serves JoiningOf, PresentationForm and
 * HasPresentationForms; lam-alef ligatures are worked out separately. The functions keep no state,
 * and those that return a form do not see the surrounding text, so the caller has to look at the
 * neighbours and decide which form or ligature applies.
 */
#include "engine/text/internal/arabic_forms.h"

#include <algorithm>
#include <array>

namespace engine::text_internal {

namespace {
// A letter's forms are consecutive code points in the order of ArabicForm, so the first is enough:
// 0x0628 has 0xFE8F, 0xFE90, 0xFE91 and 0xFE92.
struct LetterForms {
    uint32_t letter;
    uint32_t isolated;  // then final, initial, medial as far as the joining type has them
    Joining joining;
};

// Presentation Forms-B (U+FE80-U+FEF4) for the Arabic letters, and Forms-A for the six further
// letters of Persian the same texts may use.
constexpr std::array<LetterForms, 42> LETTERS = {{
    {0x0621, 0xFE80, Joining::None},  {0x0622, 0xFE81, Joining::Right}, {0x0623, 0xFE83, Joining::Right},
    {0x0624, 0xFE85, Joining::Right}, {0x0625, 0xFE87, Joining::Right}, {0x0626, 0xFE89, Joining::Dual},
    {0x0627, 0xFE8D, Joining::Right}, {0x0628, 0xFE8F, Joining::Dual},  {0x0629, 0xFE93, Joining::Right},
    {0x062A, 0xFE95, Joining::Dual},  {0x062B, 0xFE99, Joining::Dual},  {0x062C, 0xFE9D, Joining::Dual},
    {0x062D, 0xFEA1, Joining::Dual},  {0x062E, 0xFEA5, Joining::Dual},  {0x062F, 0xFEA9, Joining::Right},
    {0x0630, 0xFEAB, Joining::Right}, {0x0631, 0xFEAD, Joining::Right}, {0x0632, 0xFEAF, Joining::Right},
    {0x0633, 0xFEB1, Joining::Dual},  {0x0634, 0xFEB5, Joining::Dual},  {0x0635, 0xFEB9, Joining::Dual},
    {0x0636, 0xFEBD, Joining::Dual},  {0x0637, 0xFEC1, Joining::Dual},  {0x0638, 0xFEC5, Joining::Dual},
    {0x0639, 0xFEC9, Joining::Dual},  {0x063A, 0xFECD, Joining::Dual},  {0x0641, 0xFED1, Joining::Dual},
    {0x0642, 0xFED5, Joining::Dual},  {0x0643, 0xFED9, Joining::Dual},  {0x0644, 0xFEDD, Joining::Dual},
    {0x0645, 0xFEE1, Joining::Dual},  {0x0646, 0xFEE5, Joining::Dual},  {0x0647, 0xFEE9, Joining::Dual},
    {0x0648, 0xFEED, Joining::Right}, {0x0649, 0xFEEF, Joining::Right}, {0x064A, 0xFEF1, Joining::Dual},
    {0x067E, 0xFB56, Joining::Dual},  {0x0686, 0xFB7A, Joining::Dual},  {0x0698, 0xFB8A, Joining::Right},
    {0x06A9, 0xFB8E, Joining::Dual},  {0x06AF, 0xFB92, Joining::Dual},  {0x06CC, 0xFBFC, Joining::Dual},
}};

// Binary search, so LETTERS must stay sorted by letter. lower_bound may stop at a larger letter,
// hence the equality test: 0x0640 lands on 0x0641 and gives null.
const LetterForms* FindLetter(uint32_t cp) {
    auto it = std::lower_bound(LETTERS.begin(), LETTERS.end(), cp,
                               [](const LetterForms& l, uint32_t c) { return l.letter < c; });
    return it != LETTERS.end() && it->letter == cp ? &*it : nullptr;
}

int FormCount(Joining joining) {
    if (joining == Joining::Dual) return 4;
    if (joining == Joining::Right) return 2;
    return 1;
}

// Arabic combining marks: they sit on a letter and do not break its joining.
bool IsArabicMark(uint32_t cp) {
    return (cp >= 0x0610 && cp <= 0x061A) || (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 ||
           (cp >= 0x06D6 && cp <= 0x06DC) || (cp >= 0x06DF && cp <= 0x06E4) ||
           (cp >= 0x06E7 && cp <= 0x06E8) || (cp >= 0x06EA && cp <= 0x06ED);
}
}  // namespace

Joining JoiningOf(uint32_t cp) {
    if (const LetterForms* letter = FindLetter(cp)) return letter->joining;
    if (cp == 0x0640 || cp == 0x200D) return Joining::Causing;  // tatweel, zero width joiner
    if (IsArabicMark(cp)) return Joining::Transparent;
    return Joining::None;
}

uint32_t PresentationForm(uint32_t cp, ArabicForm form) {
    const LetterForms* letter = FindLetter(cp);
    if (!letter) return cp;
    const int index = static_cast<int>(form);
    // A right-joining letter has no initial or medial form. Without this check 0x0627 asked for
    // Initial would give 0xFE8D + 2 = 0xFE8F, the isolated form of 0x0628.
    if (index >= FormCount(letter->joining)) return letter->isolated;
    return letter->isolated + static_cast<uint32_t>(index);
}

bool HasPresentationForms(uint32_t cp) {
    return FindLetter(cp) != nullptr;
}

// These four must match the cases of LamAlefLigature, which returns 0 for anything else.
bool IsAlef(uint32_t cp) {
    return cp == 0x0622 || cp == 0x0623 || cp == 0x0625 || cp == 0x0627;
}

uint32_t LamAlefLigature(uint32_t alef, bool joinsBefore) {
    uint32_t isolated = 0;
    switch (alef) {
        case 0x0622:
            isolated = 0xFEF5;
            break;
        case 0x0623:
            isolated = 0xFEF7;
            break;
        case 0x0625:
            isolated = 0xFEF9;
            break;
        case 0x0627:
            isolated = 0xFEFB;
            break;
        default:
            return 0;
    }
    // The joined form directly follows the isolated one: 0x0627 gives 0xFEFB alone and 0xFEFC
    // after a joining letter.
    return joinsBefore ? isolated + 1 : isolated;
}

bool IsPresentationFormCharacter(uint32_t cp) {
    return (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFC);
}

// One unshaped table letter settles it as false. Text with no presentation form, empty text
// included, is false as well, so plain Latin does not count as shaped.
bool IsShapedArabic(const uint32_t* cps, size_t count) {
    bool anyForm = false;
    for (size_t i = 0; i < count; ++i) {
        if (HasPresentationForms(cps[i])) return false;
        anyForm = anyForm || IsPresentationFormCharacter(cps[i]);
    }
    return anyForm;
}

}  // namespace engine::text_internal
