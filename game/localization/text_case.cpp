#include "game/localization/text_case.h"

#include "engine/text/utf8.h"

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

// The length of a tag "<...>" starting at `i` (no "<" inside), or 0 when there is none.
size_t TagLength(std::string_view s, size_t i) {
    if (s[i] != '<') return 0;
    size_t end = s.find_first_of("<>", i + 1);
    if (end == std::string_view::npos || s[end] != '>') return 0;
    return end - i + 1;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view utf8) {
    engine::DecodedText decoded = engine::DecodeUtf8(utf8);
    std::string out;
    out.reserve(utf8.size());
    size_t tagEnd = 0;
    for (size_t k = 0; k < decoded.codepoints.size(); ++k) {
        size_t begin = decoded.byteOffsets[k];
        size_t end = decoded.byteOffsets[k + 1];
        if (begin < tagEnd) continue;
        if (size_t tag = TagLength(utf8, begin)) {
            out.append(utf8.substr(begin, tag));
            tagEnd = begin + tag;
            continue;
        }
        char32_t c = decoded.codepoints[k];
        bool stray = c == engine::REPLACEMENT_CHARACTER && utf8.substr(begin, end - begin) != "\xEF\xBF\xBD";
        if (stray) {  // a stray byte passes through as it is
            out.append(utf8.substr(begin, end - begin));
            continue;
        }
        engine::AppendUtf8(out, Upper(c));
    }
    return out;
}
