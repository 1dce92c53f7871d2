/*
 * Cuts level data text into tokens and loads level templates by joined path. The text is split
 * into lines first, then each line is decoded character by character, so that white space outside
 * ASCII also separates tokens.
 */
#include "game/level/level_generic.h"

#include <cstdint>

#include "engine/core/data_loader.h"
#include "engine/core/resources.h"

namespace Base {

namespace {

// Unicode's White_Space characters, less the line ends, which split lines first.
bool IsWhiteSpace(char32_t c) {
    switch (c) {
        case 0x09:
        case 0x0B:
        case 0x0C:
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

// Length of the UTF-8 sequence at `at` and its code point; 1 and a non-space for a bad byte.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The top bits of the lead byte give the length: 0xE3 >> 4 is 0xE, so three bytes. A stray
    // continuation byte such as 0x80 matches no case and gives 0.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || at + length > text.size()) {
        code = 0xFFFD;
        return 1;
    }
    // The mask drops the length bits. For E3 80 80 it is 0x0F, leaving 3; two shifts by six bits
    // then give 0x3000, a white-space character.
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next >> 6) != 0x2) {
            code = 0xFFFD;
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded by
            // itself; a space there still ends the token.
            return 1;
        }
        code = code << 6 | (next & 0x3F);
    }
    return length;
}

void TokenizeLine(std::string_view line, std::vector<std::string>& tokens) {
    std::string token;
    for (size_t at = 0; at < line.size();) {
        char32_t code = 0;
        const size_t length = DecodeUtf8(line, at, code);
        if (IsWhiteSpace(code)) {
            if (!token.empty()) tokens.push_back(std::move(token));
            // A moved-from string has no specified content, so it is emptied before reuse.
            token.clear();
        } else {
            token.append(line.substr(at, length));
        }
        at += length;
    }
    if (!token.empty()) tokens.push_back(std::move(token));
}

}  // namespace

void TokenizeLevelData(std::string_view text, std::vector<std::string>& tokens) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        TokenizeLine(text.substr(start, end - start), tokens);
        start = end;
        // Steps over CR, LF or CR LF as one line end, so each pass moves forward.
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;  // LF, or the LF of CR LF
    }
}

std::string JoinTemplatePath(const std::string& prefix, const std::string& path) {
    // The emptiness test guards front(). Otherwise "Levels" and "Levels/" both give "Levels/Plain"
    // for "Plain".
    if (prefix.empty() || (!path.empty() && path.front() == '/')) return path;
    if (prefix.back() == '/') return prefix + path;
    return prefix + "/" + path;
}

std::shared_ptr<engine::Template> LoadLevelTemplate(const std::string& prefix, const std::string& path) {
    const std::string full = JoinTemplatePath(prefix, path);
    std::shared_ptr<engine::Template> found;
    try {
        found = engine::Resources::Load<engine::Template>(full);
    } catch (const engine::DataError& e) {
        engine::Log::Error(e.what());
        // A broken file ends as null like a missing one, and GetTemplate caches that null, so it
        // is not loaded again until the cache is cleared.
        return nullptr;
    }
    if (!found) engine::Log::Error("No level template at resource path '" + full + "'");
    return found;
}

}  // namespace Base
