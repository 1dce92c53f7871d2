/*
 * Fills a label with a localized format whose placeholders are replaced by two numbers. OnEnable
 * fetches the format by id, Format scans it once from left to right, and ShortForm writes each
 * number. A malformed format yields no text, so a warning is logged and the label stays untouched.
 */
#include "game/localization/calculator_question_localization.h"

#include <cmath>

#include "engine/core/float_text.h"
#include "engine/ui/label.h"
#include "game/localization/label_refresh.h"
#include "game/localization/localization.h"
#include "game/platform/logger.h"

namespace {

// The shortest text that reads back as the same float, with an exponent written "E+05".
std::string ShortForm(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = engine::FloatText(value);
    size_t e = text.find('e');
    if (e == std::string::npos) return text;
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    char sign = exponent.front() == '-' ? '-' : '+';
    if (exponent.front() == '-' || exponent.front() == '+') exponent.erase(0, 1);
    // Pads the exponent to two digits: "1e+5" becomes "1E+05", and so does "1e5" without a sign.
    if (exponent.size() < 2) exponent.insert(0, "0");
    return mantissa + "E" + sign + exponent;
}

}  // namespace

void CalculatorQuestionLocalization::OnEnable() {
    std::string format = Localization::GetTextWithID(String_ID);
    std::optional<std::string> text = Format(format, result, steps);
    if (!text) {
        Quillo::Logger::Warning(
            String_ID + ": '" + format + "' is not a format of {0} and {1}; the label is left as it is",
            Localization::TAG);
        return;
    }
    LabelRefresh::WriteText(*this, UpdateText, *text, false);
}

std::optional<std::string> CalculatorQuestionLocalization::Format(std::string_view format, float first,
                                                                  float second) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        bool doubled = i + 1 < format.size() && format[i + 1] == c;
        // Doubled braces are tested first, so "{{0}}" gives "{0}" and not a number.
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            ++i;
            continue;
        }
        if (c == '}') return std::nullopt;
        if (c != '{') {
            out += c;
            continue;
        }
        // An index is exactly one character wide: "{10}" and "{0:F1}" fail here, as their third
        // character is no closing brace.
        if (i + 2 >= format.size() || format[i + 2] != '}') return std::nullopt;
        char index = format[i + 1];
        if (index != '0' && index != '1') return std::nullopt;
        out += ShortForm(index == '0' ? first : second);
        // Lands on the closing brace, which the loop's own ++i then steps over.
        i += 2;
    }
    return out;
}
