#include "engine/text/internal/line_breaker.h"

#include <algorithm>
#include <array>

namespace engine::text_internal {

namespace {
constexpr float WIDTH_TOLERANCE = 0.01f;  // layout sums floats; a text measured to fit must fit

bool InRange(uint32_t cp, uint32_t first, uint32_t last) {
    return cp >= first && cp <= last;
}

// Scripts written without spaces between words, where a line may wrap between characters.
bool IsCjk(uint32_t cp) {
    return InRange(cp, 0x2E80, 0x2FFF)        // radicals, ideographic description
           || InRange(cp, 0x3000, 0x303F)     // CJK symbols and punctuation
           || InRange(cp, 0x3040, 0x30FF)     // hiragana, katakana
           || InRange(cp, 0x3100, 0x31FF)     // bopomofo, kana extensions
           || InRange(cp, 0x3200, 0x33FF)     // enclosed and compatibility
           || InRange(cp, 0x3400, 0x4DBF)     // extension A
           || InRange(cp, 0x4E00, 0x9FFF)     // unified ideographs
           || InRange(cp, 0xAC00, 0xD7AF)     // hangul syllables
           || InRange(cp, 0xF900, 0xFAFF)     // compatibility ideographs
           || InRange(cp, 0xFF00, 0xFFEF)     // full-width and half-width forms
           || InRange(cp, 0x20000, 0x3FFFF);  // supplementary ideographs
}

// Kinsoku: these never start a line.
bool NoBreakBefore(uint32_t cp) {
    static constexpr std::array<uint32_t, 62> CLOSING = {
        ')',    ']',    '}',    ',',    '.',    ':',    ';',    '!',    '?',    '%',    0x3001,
        0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF01, 0xFF1F, 0xFF09, 0xFF3D, 0xFF5D, 0x300D,
        0x300F, 0x3011, 0x3015, 0x3009, 0x300B, 0x3019, 0x3017, 0x301F, 0x30FB, 0x30FC, 0x309D,
        0x309E, 0x30FD, 0x30FE, 0x3005, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083,
        0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
        0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x2026};
    return std::find(CLOSING.begin(), CLOSING.end(), cp) != CLOSING.end();
}

// ...and these never end one.
bool NoBreakAfter(uint32_t cp) {
    static constexpr std::array<uint32_t, 17> OPENING = {'(',    '[',    '{',    0xFF08, 0xFF3B, 0xFF5B,
                                                         0x300C, 0x300E, 0x3010, 0x3014, 0x3008, 0x300A,
                                                         0x3018, 0x3016, 0x301D, 0x2018, 0x201C};
    return std::find(OPENING.begin(), OPENING.end(), cp) != OPENING.end();
}

bool IsHyphen(uint32_t cp) {
    return cp == '-' || cp == 0x2010;
}

bool IsWordCharacter(uint32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    return !IsBreakSpace(cp) && !IsCjk(cp);
}
}  // namespace

bool IsBreakSpace(uint32_t cp) {
    return cp == ' ' || cp == 0x3000 || cp == 0x1680 || InRange(cp, 0x2000, 0x2006) ||
           InRange(cp, 0x2008, 0x200B) || cp == 0x205F;
}

bool CanBreakBefore(const uint32_t* cps, size_t count, size_t index, const std::vector<bool>& splittable) {
    if (index == 0 || index >= count || !splittable[index]) return false;
    const uint32_t before = cps[index - 1];
    const uint32_t at = cps[index];
    if (IsBreakSpace(at)) return false;  // spaces stay on the line they end
    if (IsBreakSpace(before)) return true;
    if (NoBreakBefore(at) || NoBreakAfter(before)) return false;
    if (IsCjk(before) || IsCjk(at)) return true;
    return IsHyphen(before) && index >= 2 && IsWordCharacter(cps[index - 2]) && IsWordCharacter(at);
}

std::vector<LineRange> BreakLines(const uint32_t* cps, const float* advances, size_t count,
                                  const std::vector<bool>& splittable, float maxWidth) {
    std::vector<LineRange> lines;
    BreakLines(cps, advances, count, splittable, maxWidth, lines);
    return lines;
}

void BreakLines(const uint32_t* cps, const float* advances, size_t count, const std::vector<bool>& splittable,
                float maxWidth, std::vector<LineRange>& lines) {
    lines.clear();
    size_t lineStart = 0;
    while (lineStart < count) {
        float width = 0;
        size_t shownEnd = lineStart;  // past the last non-space so far
        size_t lastBreak = 0;         // best break opportunity so far, 0 for none
        size_t lastSplit = 0;         // last cluster boundary, for words wider than the line
        size_t next = count;
        for (size_t i = lineStart; i < count; ++i) {
            // A cut only counts once the line has something to show before it.
            const bool shows = shownEnd > lineStart;
            if (shows && CanBreakBefore(cps, count, i, splittable)) lastBreak = i;
            if (shows && splittable[i]) lastSplit = i;
            width += advances[i];
            if (IsBreakSpace(cps[i])) continue;
            shownEnd = i + 1;
            if (maxWidth <= 0 || width <= maxWidth + WIDTH_TOLERANCE) continue;
            if (lastBreak > lineStart) {
                next = lastBreak;
            } else if (lastSplit > lineStart) {
                next = lastSplit;
            } else {
                continue;  // one cluster wider than the line: it stands alone, overflowing
            }
            break;
        }
        size_t end = std::min(shownEnd, next);
        while (end > lineStart && IsBreakSpace(cps[end - 1])) --end;
        lines.push_back({lineStart, end});
        lineStart = next;
    }
}

}  // namespace engine::text_internal
