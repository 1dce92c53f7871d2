// INI text with a configurable scheme: comment prefix, section start and section end strings.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The three markers; each must be non-empty. Lines are matched after trimming white space.
struct IniScheme {
    std::string commentPrefix = ";";
    std::string sectionStart = "[";
    std::string sectionEnd = "]";
};

// A malformed line or an unreadable file; what() reads "<source>:<line>: <problem>".
class IniError : public std::runtime_error {
public:
    IniError(std::string source, int line, const std::string& problem);
    const std::string& Source() const { return source; }
    int Line() const { return line; }  // 1-based; 0 when the whole file is at fault

private:
    std::string source;
    int line;
};

// Reads "key = value" lines grouped under section headers; keys before the first header belong to
// the section "". Names are case-sensitive; a repeated key keeps its last value; a repeated header
// continues the same section. Values run to the end of the line (no inline comments), trimmed.
class IniReader {
public:
    IniReader() = default;
    explicit IniReader(IniScheme scheme);

    // Throws std::invalid_argument when a marker is empty. Affects later Parse calls only.
    void SetScheme(IniScheme scheme);
    const IniScheme& Scheme() const { return scheme; }

    // Replaces the contents. On IniError the previous contents stay as they were.
    void Parse(std::string_view text, std::string_view sourceName = "<text>");
    void Load(const std::filesystem::path& file);
    void Clear() { sections.clear(); }

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // Typed lookups give the default when the key is absent, or (with a logged warning naming the
    // section, key and text) when the value does not parse as that type. Bools accept
    // true/false, yes/no, on/off, 1/0 in any case.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const;
    int GetInt(std::string_view section, std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view section, std::string_view key, float defaultValue = 0.0f) const;
    bool GetBool(std::string_view section, std::string_view key, bool defaultValue = false) const;

private:
    using Section = std::map<std::string, std::string, std::less<>>;

    const std::string* Lookup(std::string_view section, std::string_view key) const;
    template <typename T>
    T GetParsed(std::string_view section, std::string_view key, T defaultValue,
                std::optional<T> (*parse)(std::string_view), const char* type) const;
    void WarnUnparsed(std::string_view section, std::string_view key, const std::string& value,
                      const char* type) const;

    IniScheme scheme;
    std::map<std::string, Section, std::less<>> sections;
};

}  // namespace engine
