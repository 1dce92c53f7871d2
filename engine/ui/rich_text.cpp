/*
 * Scans markup once, left to right, and turns it into a list of text, sprite and line-break runs.
 * At each '<' the scanner tries to read a tag: a recognised one changes the colour stack or adds a
 * run, and anything else passes through as ordinary characters. The top of the stack colours each
 * run as it is written. The caller's run list is overwritten in place and cut to length at the
 * end, and the colour stack and lower-casing buffers are thread_local, so repeated parses reuse
 * their storage.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

namespace {
// Into `out`'s storage: markup is parsed again whenever a label's text changes.
const std::string& Lower(std::string_view s, std::string& out) {
    out.assign(s);
    // Taking unsigned char keeps bytes of 0x80 and above from reaching tolower as negative values,
    // which is undefined. One byte maps to one byte, so offsets found in the lowered copy also
    // hold in the source; Attribute and Tag rely on that.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // A lone quote or a mismatched pair stays part of the value.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view hex) {
    if (hex.empty() || hex.front() != '#') return std::nullopt;
    hex.remove_prefix(1);
    std::vector<int> digits;
    for (char c : hex) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        digits.push_back(d);
    }
    // Here i counts channels, not digits. Short forms repeat each digit, and d * 17 equals d * 16
    // + d, so 8 gives 136, the same as 88 in the long form.
    auto channel = [&](size_t i, bool single) {
        int v = single ? digits[i] * 17 : digits[i * 2] * 16 + digits[i * 2 + 1];
        return static_cast<float>(v) / 255.0f;
    };
    switch (digits.size()) {
        case 3:
            return Color{channel(0, true), channel(1, true), channel(2, true), 1.0f};
        case 4:
            return Color{channel(0, true), channel(1, true), channel(2, true), channel(3, true)};
        case 6:
            return Color{channel(0, false), channel(1, false), channel(2, false), 1.0f};
        case 8:
            return Color{channel(0, false), channel(1, false), channel(2, false), channel(3, false)};
        default:
            return std::nullopt;
    }
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (auto hex = ParseHex(value)) return hex;
    struct Named {
        const char* name;
        Color color;
    };
    static const Named NAMES[] = {{"red", {1, 0, 0}},       {"green", {0, 1, 0}},
                                  {"blue", {0, 0, 1}},      {"white", {1, 1, 1}},
                                  {"black", {0, 0, 0}},     {"yellow", {1, 0.92f, 0.016f}},
                                  {"orange", {1, 0.5f, 0}}, {"purple", {0.63f, 0.125f, 0.94f}}};
    thread_local std::string lowerValue;
    const std::string& lower = Lower(value, lowerValue);
    for (const Named& n : NAMES) {
        if (lower == n.name) return n.color;
    }
    return std::nullopt;
}

// The value of `name=` inside a tag body (`sprite name="money" tint=1`); none when absent.
std::optional<std::string_view> Attribute(std::string_view body, std::string_view name) {
    thread_local std::string lowerBody;
    const std::string& lower = Lower(body, lowerBody);
    size_t at = lower.find(name);
    // Skips matches that '=' does not follow directly. In sprite name="money" the name is found at
    // 7, its '=' is at 11 and the value starts at 12.
    while (at != std::string::npos && (at + name.size() >= lower.size() || lower[at + name.size()] != '='))
        at = lower.find(name, at + 1);
    if (at == std::string::npos) return std::nullopt;
    std::string_view rest = body.substr(at + name.size() + 1);
    rest = Trim(rest);
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        size_t close = rest.find(rest.front(), 1);
        // An opening quote without its partner counts as no attribute, so Tag leaves the whole tag
        // to be shown as text.
        if (close == std::string_view::npos) return std::nullopt;
        return rest.substr(1, close - 1);
    }
    size_t end = rest.find_first_of(" \t");
    return rest.substr(0, end);
}

// Writes into the runs it is given, reusing their entries and strings.
class Parser {
public:
    Parser(std::string_view text, Color base, std::vector<Color>& colorStack, std::vector<RichTextRun>& out)
        : markup(text), colors(colorStack), runs(out) {
        colors.clear();
        // The base colour sits at the bottom and is never popped, so colors.back() stays valid;
        // more than one entry means a colour tag is open.
        colors.push_back(base);
    }

    bool Tagged() const { return colors.size() > 1; }

    void Run() {
        size_t i = 0;
        while (i < markup.size()) {
            char c = markup[i];
            if (c == '<' && Tag(i)) continue;
            if (c == '\\' && i + 1 < markup.size() && markup[i + 1] == 'n') {
                LineBreak();
                i += 2;
                continue;
            }
            if (c == '\n') {
                LineBreak();
            } else if (c != '\r') {
                // Works byte by byte. The bytes of a multi-byte UTF-8 character never equal '<', a
                // backslash or a line feed, so they land one after another in the same run.
                AppendText(std::string_view(&markup[i], 1));
            }
            ++i;
        }
        // Drops entries left over from an earlier, longer parse.
        runs.resize(used);
    }

private:
    // Consumes a known tag at `i` and moves past it; false leaves it to be shown as text.
    bool Tag(size_t& i) {
        size_t close = markup.find('>', i + 1);
        if (close == std::string_view::npos) return false;
        std::string_view body = markup.substr(i + 1, close - i - 1);
        thread_local std::string lowerTag;
        const std::string& lower = Lower(Trim(body), lowerTag);
        bool known = false;
        if (lower == "br" || lower == "br/" || lower == "br /") {
            LineBreak();
            known = true;
        } else if (lower == "/color") {
            if (colors.size() > 1) colors.pop_back();
            known = true;
        } else if (lower.rfind("color=", 0) == 0) {
            // Skips the six characters of "color=". A value that gives no colour pushes nothing
            // and leaves the tag unconsumed.
            if (auto color = ParseColor(Trim(body).substr(6))) {
                colors.push_back(*color);
                known = true;
            }
        } else if (lower.rfind("sprite", 0) == 0 && lower.size() > 6 &&
                   std::isspace(static_cast<unsigned char>(lower[6]))) {
            if (auto name = Attribute(body, "name"); name && !name->empty()) {
                Add(RichTextRun::Kind::Sprite, *name);
                known = true;
            }
        }
        // For an unknown tag i stays on the '<', so Run shows that one character and resumes right
        // after it. After a doubled '<', the first is shown and the second can still open a tag.
        if (known) i = close + 1;
        return known;
    }

    void LineBreak() { Add(RichTextRun::Kind::LineBreak, "\n"); }

    // Extends the last run only when kind, colour and tagged flag all match. A sprite or line
    // break in between starts a new run, but an empty pair of colour tags adds no run, so the text
    // on both sides of it stays together.
    void AppendText(std::string_view text) {
        if (used > 0) {
            RichTextRun& last = runs[used - 1];
            if (last.kind == RichTextRun::Kind::Text && last.color == colors.back() &&
                last.tagged == Tagged()) {
                last.text.append(text);
                return;
            }
        }
        Add(RichTextRun::Kind::Text, text);
    }

    void Add(RichTextRun::Kind kind, std::string_view text) {
        if (used == runs.size()) runs.emplace_back();
        // A reused entry still holds values from an earlier parse, so each of its fields has to be
        // set here.
        RichTextRun& run = runs[used++];
        run.kind = kind;
        run.text.assign(text);
        run.color = colors.back();
        run.tagged = Tagged();
    }

    std::string_view markup;
    std::vector<Color>& colors;
    std::vector<RichTextRun>& runs;
    size_t used = 0;  // runs written so far
};
}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view markup, Color baseColor) {
    std::vector<RichTextRun> runs;
    Parse(markup, baseColor, runs);
    return runs;
}

// The markup must not view a string inside runs, because those strings are overwritten while the
// markup is still being read.
void RichText::Parse(std::string_view markup, Color baseColor, std::vector<RichTextRun>& runs) {
    thread_local std::vector<Color> colors;
    Parser(markup, baseColor, colors, runs).Run();
}

std::string RichText::PlainText(std::string_view markup) {
    std::string out;
    for (const RichTextRun& run : Parse(markup, Color::White())) {
        if (run.kind != RichTextRun::Kind::Sprite) out += run.text;
    }
    return out;
}

}  // namespace engine
