/*
 * Parses a language table in one pass. Fill cuts the text at line feeds, drops blank lines and
 * gives the rest to AddLine, which splits the id from its text and stores the pair unless the id
 * is taken. ExpandLineBreaks turns written-out line breaks into real ones, and IsWhiteSpace
 * decides what is blank by stepping over UTF-8 sequences.
 */
#include "game/localization/language_table.h"

namespace {

// The white-space characters of Unicode (those .NET's Char.IsWhiteSpace names), by UTF-8 sequence.
constexpr std::string_view UNICODE_SPACES[] = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

// The length of the white-space character at the start of `text`, or 0 when it is something else.
size_t SpaceLength(std::string_view text) {
    // The text must not be empty, since front() on an empty view is undefined; IsWhiteSpace checks
    // this before each call.
    unsigned char c = static_cast<unsigned char>(text.front());
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    for (std::string_view space : UNICODE_SPACES) {
        if (text.substr(0, space.size()) == space) return space.size();
    }
    return 0;
}

std::string ExpandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or before another character, is copied as it stands.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

void AddLine(std::string_view line, LanguageTable::Contents& contents,
             const LanguageTable::MalformedLine& onMalformed) {
    size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
        if (onMalformed) onMalformed(std::string(line), std::string(LanguageTable::NO_SEPARATOR));
        return;
    }
    std::string id(line.substr(0, bar));
    if (contents.count(id)) return;
    std::string_view rest = line.substr(bar + 1);
    // For "A|x|y" the text is "x"; without a second bar, find gives npos and substr takes the
    // whole rest.
    contents.emplace(std::move(id), ExpandLineBreaks(rest.substr(0, rest.find('|'))));
}

}  // namespace

void LanguageTable::Fill(std::string_view text, Contents& contents, const MalformedLine& onMalformed) {
    size_t start = 0;
    // After a final line feed start equals text.size(), which reads one empty line that is skipped
    // as blank; start then becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!IsWhiteSpace(line)) AddLine(line, contents, onMalformed);
        start = end + 1;
    }
}

bool LanguageTable::IsWhiteSpace(std::string_view text) {
    while (!text.empty()) {
        size_t length = SpaceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}
