// Character steps through UTF-8 text for editing (the caret never splits a character).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui_internal {

inline bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

inline size_t PreviousBoundary(std::string_view s, size_t at) {
    if (at == 0) return 0;
    size_t i = std::min(at, s.size()) - 1;
    while (i > 0 && IsContinuation(s[i])) --i;
    return i;
}

inline size_t NextBoundary(std::string_view s, size_t at) {
    if (at >= s.size()) return s.size();
    size_t i = at + 1;
    while (i < s.size() && IsContinuation(s[i])) ++i;
    return i;
}

inline size_t CharacterCount(std::string_view s) {
    size_t count = 0;
    for (char c : s) count += IsContinuation(c) ? 0 : 1;
    return count;
}

// The first `limit` characters of `s`.
inline std::string_view FirstCharacters(std::string_view s, size_t limit) {
    size_t end = 0;
    for (size_t n = 0; n < limit && end < s.size(); ++n) end = NextBoundary(s, end);
    return s.substr(0, end);
}

}  // namespace engine::ui_internal
