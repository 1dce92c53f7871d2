#include "game/localization/text_case.h"

#include <locale.h>
#include <wctype.h>

namespace {

// The C.UTF-8 locale carries Unicode's case table whatever the process locale is; without it
// only ASCII letters change.
locale_t UnicodeLocale() {
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t Upper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    locale_t locale = UnicodeLocale();
    if (!locale) return c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

// Decodes one well-formed UTF-8 sequence at `i`; 0 when the bytes there are not one.
size_t Decode(std::string_view s, size_t i, char32_t& c) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    c = length == 1 ? b : b & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(s[i + k]);
        if ((next >> 6) != 0x2) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    return length;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of a tag "<...>" starting at `i` (no "<" inside), or 0 when there is none.
size_t TagLength(std::string_view s, size_t i) {
    if (s[i] != '<') return 0;
    size_t end = s.find_first_of("<>", i + 1);
    if (end == std::string_view::npos || s[end] != '>') return 0;
    return end - i + 1;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        if (size_t tag = TagLength(utf8, i)) {
            out.append(utf8.substr(i, tag));
            i += tag;
            continue;
        }
        char32_t c = 0;
        size_t length = Decode(utf8, i, c);
        if (length == 0) {  // a stray byte passes through as it is
            out += utf8[i++];
            continue;
        }
        Encode(Upper(c), out);
        i += length;
    }
    return out;
}
