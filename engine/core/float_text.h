// Floats to and from text as std::from_chars and std::to_chars read and write them: never by the
// locale, the whole text or nothing.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decimal or exponent form, with an optional '-' (also "inf" and "nan", as from_chars takes);
// false, leaving `value` alone, for anything else or a number out of the type's range.
[[nodiscard]] bool ParseFloatText(std::string_view text, float& value);
[[nodiscard]] bool ParseFloatText(std::string_view text, double& value);

// The shortest text that reads back as `value`.
std::string FloatText(float value);
// At most `digits` significant digits, in fixed or exponent form as "%g" chooses.
std::string FloatText(float value, int digits);

}  // namespace engine
