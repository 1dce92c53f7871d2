// Small ASCII text helpers shared by the engine's parsers.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view ASCII_WHITESPACE = " \t\r\n\f\v";

// Lower-cases ASCII letters only, so the result never depends on the process locale.
inline std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

inline std::string_view TrimAscii(std::string_view text) {
    std::size_t first = text.find_first_not_of(ASCII_WHITESPACE);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(ASCII_WHITESPACE);
    return text.substr(first, last - first + 1);
}

// "a, b, c", for messages that list what would have been right.
inline std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out.append(out.empty() ? "" : ", ").append(name);
    return out;
}

}  // namespace engine
