// The text format of a language table: one "ID|text" entry a line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class LanguageTable {
public:
    using Contents = std::unordered_map<std::string, std::string>;
    // A line that has no "|": its id (the whole line, as it stands) and what is wrong with it.
    using MalformedLine = std::function<void(const std::string& id, const std::string& message)>;

    static constexpr std::string_view NO_SEPARATOR = "the line has no '|' between the id and the text";

    // Adds the entries of `text` to `contents`. Lines end at a line feed alone and nothing is
    // trimmed; blank lines are skipped; a line is cut at every "|" and only the first two pieces
    // count; the two characters "\n" in a text become a line feed; an id already in `contents`
    // keeps its first text.
    static void Fill(std::string_view text, Contents& contents, const MalformedLine& onMalformed = {});
    // Empty, or only characters that are white space in Unicode.
    static bool IsWhiteSpace(std::string_view text);
};
