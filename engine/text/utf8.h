// UTF-8 to code points and back, keeping where each code point came from (shared by text layout,
// the Arabic shaper and the game's text helpers).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedText {
    std::vector<uint32_t> codepoints;
    std::vector<uint32_t> byteOffsets;  // of each code point in the source, plus one past the end
};

inline constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Malformed bytes become U+FFFD, one per byte, so nothing is lost silently and nothing throws.
DecodedText DecodeUtf8(std::string_view text);
// The same into `out`'s storage.
void DecodeUtf8(std::string_view text, DecodedText& out);
void AppendUtf8(std::string& out, uint32_t codepoint);
std::string EncodeUtf8(const std::vector<uint32_t>& codepoints);

}  // namespace engine
