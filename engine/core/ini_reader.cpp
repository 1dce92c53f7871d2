/*
 * Reads INI-style text into a map of sections, each holding its keys and values as strings. Load
 * fetches a file and hands it to Parse, which builds a new map and installs it only after the last
 * line, so an IniError leaves the earlier contents in place. The typed getters convert the stored
 * text on each call: a missing key gives the default silently, a malformed value gives it with a
 * warning. The scheme's markers apply to later parses, not to what is already stored.
 */
#include "engine/core/ini_reader.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>

#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/core/text_utils.h"

namespace engine {
namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
// Counted in bytes; a longer line is cut here and ends in "..." so one bad line cannot flood a
// message.
constexpr std::size_t QUOTE_LIMIT = 60;

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "'" + std::string(...) at -O2.
std::string Quote(std::string_view line) {
    std::string quoted(1, '\'');
    quoted.append(line.substr(0, QUOTE_LIMIT));
    quoted.append(line.size() > QUOTE_LIMIT ? "...'" : "'");
    return quoted;
}

// from_chars rejects a leading '+', which hand-written files often carry.
std::string_view SkipPlus(std::string_view text) {
    // "+5" becomes "5". "+-5" is left whole so that it fails instead of reading as -5, and a lone
    // "+" fails too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') return text.substr(1);
    return text;
}

// For floating-point types both overloads fit and this one wins by its constraint, so those
// numbers go through ParseFloatText.
template <typename Number>
requires std::is_floating_point_v<Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    if (!ParseFloatText(SkipPlus(text), value)) return std::nullopt;
    return value;
}

// The number must fill the whole text and fit the type: as an int, "12px", "1.5", "3000000000" and
// an empty value all give nullopt.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = SkipPlus(text);
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Case does not matter, but only these eight words count; "2" or "enabled" gives nullopt.
std::optional<bool> ParseBool(std::string_view text) {
    std::string lower = ToLowerAscii(text);
    if (lower == "true" || lower == "yes" || lower == "on" || lower == "1") return true;
    if (lower == "false" || lower == "no" || lower == "off" || lower == "0") return false;
    return std::nullopt;
}

// Every line starts with an empty string, so an empty comment prefix would skip the whole text and
// an empty section start would turn each line into a header.
void CheckMarker(const std::string& marker, const char* name) {
    if (!marker.empty()) return;
    throw std::invalid_argument(std::string("IniScheme: ") + name + " must not be empty");
}

}  // namespace

IniError::IniError(std::string source_, int line_, const std::string& problem)
    : std::runtime_error(source_ + ":" + std::to_string(line_) + ": " + problem),
      source(std::move(source_)),
      line(line_) {
}

IniReader::IniReader(IniScheme scheme_) {
    SetScheme(std::move(scheme_));
}

// All markers are checked before the assignment, so a throw leaves the previous scheme in force.
void IniReader::SetScheme(IniScheme scheme_) {
    CheckMarker(scheme_.commentPrefix, "commentPrefix");
    CheckMarker(scheme_.sectionStart, "sectionStart");
    CheckMarker(scheme_.sectionEnd, "sectionEnd");
    scheme = std::move(scheme_);
}

void IniReader::Parse(std::string_view text, std::string_view sourceName) {
    // Left in place, the mark would be part of the first line and hide a section header or comment
    // there.
    if (text.starts_with(UTF8_BOM)) text.remove_prefix(UTF8_BOM.size());
    std::string source(sourceName);
    std::map<std::string, Section, std::less<>> parsed;
    // Keys ahead of the first header go into the section named "". The pointer stays valid while
    // sections are added, because std::map does not move its nodes.
    Section* current = &parsed[""];
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = TrimAscii(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only whole lines are comments: a comment prefix after a value stays part of the value.
        // This test precedes the header test, so the comment prefix wins if a line matches both.
        if (line.empty() || line.starts_with(scheme.commentPrefix)) continue;
        if (line.starts_with(scheme.sectionStart)) {
            std::size_t startSize = scheme.sectionStart.size();
            // The length test stops one marker from serving as both start and end when the two are
            // alike, and keeps the subtraction below from wrapping around.
            bool closed =
                line.size() >= startSize + scheme.sectionEnd.size() && line.ends_with(scheme.sectionEnd);
            if (!closed) {
                throw IniError(
                    source, lineNumber,
                    "section header " + Quote(line) + " has no closing '" + scheme.sectionEnd + "'");
            }
            std::string_view name =
                TrimAscii(line.substr(startSize, line.size() - startSize - scheme.sectionEnd.size()));
            if (name.empty())
                throw IniError(source, lineNumber, "section header " + Quote(line) + " has no name");
            // A repeated header continues the earlier section, and a key given twice keeps its
            // last value.
            current = &parsed[std::string(name)];
            continue;
        }
        // Split at the first '=', so "a = b=c" has key "a" and value "b=c". An empty value is
        // stored, an empty key is refused.
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            throw IniError(source, lineNumber,
                           "expected 'key = value' or a section header, found " + Quote(line));
        }
        std::string_view key = TrimAscii(line.substr(0, equals));
        if (key.empty()) throw IniError(source, lineNumber, "no key before '=' in " + Quote(line));
        (*current)[std::string(key)] = std::string(TrimAscii(line.substr(equals + 1)));
    }
    // The unnamed section was created up front; without this, HasSection("") would be true for
    // text that has no keys ahead of a header.
    if (parsed[""].empty()) parsed.erase("");
    sections = std::move(parsed);
}

void IniReader::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw IniError(file.string(), 0, "cannot open the file");
    std::ostringstream contents;
    contents << in.rdbuf();
    // Only `in` is tested: inserting an empty file's buffer sets the fail bit on `contents`, and
    // an empty file is valid input.
    if (in.bad()) throw IniError(file.string(), 0, "cannot read the file");
    Parse(contents.str(), file.string());
}

bool IniReader::HasSection(std::string_view section) const {
    return sections.find(section) != sections.end();
}

bool IniReader::HasKey(std::string_view section, std::string_view key) const {
    return Lookup(section, key) != nullptr;
}

// Null when either the section or the key is absent; a key with an empty value gives a pointer to
// an empty string. The pointer refers into `sections`, so it must not be kept across a Parse or
// Load.
const std::string* IniReader::Lookup(std::string_view section, std::string_view key) const {
    auto s = sections.find(section);
    if (s == sections.end()) return nullptr;
    auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

std::optional<std::string> IniReader::Find(std::string_view section, std::string_view key) const {
    const std::string* value = Lookup(section, key);
    if (value == nullptr) return std::nullopt;
    return *value;
}

std::vector<std::string> IniReader::Sections() const {
    std::vector<std::string> names;
    for (const auto& [name, keys] : sections) names.push_back(name);
    return names;
}

// An unknown section and one without keys both give an empty list; HasSection tells them apart.
std::vector<std::string> IniReader::Keys(std::string_view section) const {
    std::vector<std::string> names;
    auto s = sections.find(section);
    if (s == sections.end()) return names;
    for (const auto& [key, value] : s->second) names.push_back(key);
    return names;
}

void IniReader::WarnUnparsed(std::string_view section, std::string_view key, const std::string& value,
                             const char* type) const {
    Log::Warning("INI value of '" + std::string(key) + "' in section '" + std::string(section) + "' is " +
                 Quote(value) + ", not " + type + "; using the default");
}

// The default stands in only for a missing key; a key with an empty value returns the empty
// string.
std::string IniReader::GetString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    const std::string* value = Lookup(section, key);
    return value ? *value : std::string(defaultValue);
}

// `type` completes the warning's wording. With "12px" stored, GetInt with default 5 logs a warning
// and returns 5, and does so again on the next call, since no result is kept.
template <typename T>
T IniReader::GetParsed(std::string_view section, std::string_view key, T defaultValue,
                       std::optional<T> (*parse)(std::string_view), const char* type) const {
    const std::string* value = Lookup(section, key);
    if (value == nullptr) return defaultValue;
    std::optional<T> parsed = parse(*value);
    if (!parsed) WarnUnparsed(section, key, *value, type);
    return parsed.value_or(defaultValue);
}

int IniReader::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    return GetParsed<int>(section, key, defaultValue, ParseNumber<int>, "an integer");
}

float IniReader::GetFloat(std::string_view section, std::string_view key, float defaultValue) const {
    return GetParsed<float>(section, key, defaultValue, ParseNumber<float>, "a number");
}

bool IniReader::GetBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return GetParsed<bool>(section, key, defaultValue, ParseBool, "a bool");
}

}  // namespace engine
