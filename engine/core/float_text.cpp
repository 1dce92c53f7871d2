/*
 * Converts floats to and from text without consulting the locale. One of two implementations is
 * compiled, depending on whether the standard library offers the floating-point to_chars
 * functions; both keep the same contract, so a change to one needs its match in the other. Parsing
 * either consumes the whole text or leaves the output alone.
 */
#include "engine/core/float_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

#if defined(__cpp_lib_to_chars)

namespace {

template <class Number>
bool Parse(std::string_view text, Number& value) {
    // Parsed into a local so that "1.5x", which converts but stops short of the end, does not
    // touch `value`.
    Number parsed{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || ptr != end) return false;
    value = parsed;
    return true;
}

}  // namespace

bool ParseFloatText(std::string_view text, float& value) {
    return Parse(text, value);
}

bool ParseFloatText(std::string_view text, double& value) {
    return Parse(text, value);
}

std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // If the digits do not fit the buffer the result is an empty string, not a cut number.
    return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string FloatText(float value, int digits) {
    char buffer[48];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

#else

// A standard library with only the integer forms (emscripten's libc++ 13): strtod and printf, whose
// C library there never reads the locale. What strtod takes beyond from_chars is refused first.
namespace {

// strtod skips leading white space and accepts '+' and hexadecimal, all of which from_chars
// refuses.
bool StrtodWouldDiffer(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == ' ') return true;
    if (text.find_first_of(" \t\n\v\f\r") != std::string_view::npos) return true;
    return text.find_first_of("xX") != std::string_view::npos;
}

template <class Number, class Convert>
bool Parse(std::string_view text, Number& value, Convert convert) {
    if (StrtodWouldDiffer(text)) return false;
    // strtof and strtod need a terminating null, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    // The C functions set errno on failure but never clear it, so an old ERANGE would look like a
    // new one.
    errno = 0;
    Number parsed = convert(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    value = parsed;
    return true;
}

}  // namespace

bool ParseFloatText(std::string_view text, float& value) {
    return Parse(text, value, [](const char* s, char** end) { return std::strtof(s, end); });
}

bool ParseFloatText(std::string_view text, double& value) {
    return Parse(text, value, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::string FloatText(float value) {
    char buffer[48];
    // Nine significant digits identify any float, so the loop ends with a text that reads back.
    // 0.1f stops at one digit, 1.0f/3 at eight. NaN equals nothing, runs through all nine and
    // still prints as nan.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::string FloatText(float value, int digits) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    return buffer;
}

#endif

}  // namespace engine
