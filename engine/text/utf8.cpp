/*
 * Decodes UTF-8 into code points with their byte offsets and encodes them back, replacing what is
 * malformed instead of failing. The decoder takes a length from the lead byte, gathers the payload
 * bits, then checks the finished value, and a failure at any of these steps consumes one byte.
 * Encoding appends to a caller's string one code point at a time.
 */
#include "engine/text/utf8.h"

namespace engine {

namespace {
// Length of the sequence a lead byte starts, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Overlong forms, surrogates and values past U+10FFFF are malformed too.
bool IsValidScalar(uint32_t cp, int length) {
    // Indexed by sequence length. E0 80 80 decodes to 0, below the 0x800 that three bytes need, so
    // it is rejected.
    static constexpr uint32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LENGTH[length]) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    return cp <= 0x10FFFF;
}
}  // namespace

DecodedText DecodeUtf8(std::string_view text) {
    DecodedText out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(std::string_view text, DecodedText& out) {
    out.codepoints.clear();
    out.byteOffsets.clear();
    out.codepoints.reserve(text.size());
    // Each code point takes at least one byte, so these sizes are upper bounds and the loop does
    // not reallocate.
    out.byteOffsets.reserve(text.size() + 1);
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = SequenceLength(lead);
        uint32_t cp = REPLACEMENT_CHARACTER;
        if (length == 1) {
            cp = lead;
        } else if (length > 1 && i + static_cast<size_t>(length) <= text.size()) {
            // Keeps only the payload bits of the lead: for length 3 the mask is 0x0F, so 0xE2
            // gives 2.
            uint32_t value = lead & (0xFFu >> (length + 1));
            bool valid = true;
            for (int k = 1; k < length && valid; ++k) {
                const auto byte = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
                valid = IsContinuation(byte);
                // E2 82 AC goes 2, 0x82, 0x20AC.
                value = (value << 6) | (byte & 0x3Fu);
            }
            // On failure only the lead is consumed, so the next byte is tried as a lead itself: E2
            // 82 41 gives U+FFFD, U+FFFD, 'A'.
            valid = valid && IsValidScalar(value, length);
            if (valid)
                cp = value;
            else
                length = 1;
        } else {
            length = 1;
        }
        out.codepoints.push_back(cp);
        out.byteOffsets.push_back(static_cast<uint32_t>(i));
        i += static_cast<size_t>(length);
    }
    // With this end entry, code point n spans byteOffsets[n] up to byteOffsets[n + 1], the last
    // one included.
    out.byteOffsets.push_back(static_cast<uint32_t>(text.size()));
}

void AppendUtf8(std::string& out, uint32_t cp) {
    // Replaced before the length is chosen, so surrogates cannot reach the three-byte branch.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT_CHARACTER;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(const std::vector<uint32_t>& codepoints) {
    std::string out;
    out.reserve(codepoints.size() * 2);
    for (uint32_t cp : codepoints) AppendUtf8(out, cp);
    return out;
}

}  // namespace engine
