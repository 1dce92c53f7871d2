/*
 * Turns named strokes into text and back, one example a line, as name|x,y;x,y. Add appends such a
 * line to Content; Parse undoes it by splitting at line breaks, then at the bar, the semicolons
 * and the commas. Bad input does not stop the reading: a line without a bar is skipped, an
 * unreadable coordinate becomes 0, and both are logged with the line number.
 */
#include "game/gestures/recognizer_data.h"

#include <cmath>

#include "engine/core/first_call.h"
#include "engine/core/float_text.h"
#include "engine/core/reflect.h"
#include "game/platform/logger.h"

namespace {

// Returns at least one piece: an empty text gives one empty piece and "a;;b" gives three, so
// callers may read the first without a check. The pieces point into `text`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A plain decimal or exponent form with an optional sign; anything else (including infinities
// and not-a-number) leaves 0 and says so.
bool ParseCoordinate(std::string_view text, float& value) {
    value = 0;
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    float parsed = 0;
    if (!engine::ParseFloatText(text, parsed) || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// False when the piece is not exactly two numbers.
bool ParsePoint(std::string_view piece, engine::Vec2& point) {
    std::vector<std::string_view> xy = Split(piece, ',');
    // Both halves are read before the verdict, so the good one survives: "3,x" gives (3, 0) and
    // false. "1,2,3" gives (1, 2) and also false.
    const bool xRead = ParseCoordinate(xy[0], point.x);
    const bool yRead = xy.size() > 1 && ParseCoordinate(xy[1], point.y);
    if (xy.size() < 2) point.y = 0;
    return xRead && yRead && xy.size() == 2;
}

void WarnLine(int lineNumber, const std::string& what) {
    Quillo::Logger::Warning("recognizer.dat line " + std::to_string(lineNumber) + ": " + what);
}

}  // namespace

// The name is written unescaped, so it must hold no bar or line break.
void RecognizerData::Add(const std::string& name, const std::vector<engine::Vec2>& points) {
    Content += name;
    Content += '|';
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) Content += ';';
        Content += FormatCoordinate(points[i].x);
        Content += ',';
        Content += FormatCoordinate(points[i].y);
    }
    Content += '\n';
}

std::string RecognizerData::FormatCoordinate(float value) {
    return engine::FloatText(value, 7);
}

std::vector<RecognizerData::Example> RecognizerData::Parse(std::string_view content) {
    std::vector<Example> examples;
    int lineNumber = 0;
    for (std::string_view line : Split(content, '\n')) {
        // Counted before empty lines are skipped, so that a warning names the line as an editor
        // shows it.
        ++lineNumber;
        // The line break that Add puts last leaves an empty piece here.
        if (line.empty()) continue;
        std::vector<std::string_view> pieces = Split(line, '|');
        if (pieces.size() < 2) {
            WarnLine(lineNumber, "no \"|\" between the name and the points; the line is skipped");
            continue;
        }
        Example example{std::string(pieces[0]), {}};
        bool damaged = false;
        for (std::string_view piece : Split(pieces[1], ';')) {
            engine::Vec2 point;
            if (!ParsePoint(piece, point)) damaged = true;
            // A damaged point is kept too, so the points after it hold their places.
            example.points.push_back(point);
        }
        if (damaged)
            WarnLine(lineNumber,
                     "'" + example.name + "' has a point that is not x,y; what is unreadable is taken as 0");
        examples.push_back(std::move(example));
    }
    return examples;
}

void RegisterRecognizerDataType() {
    if (!engine::FirstCallOf<&RegisterRecognizerDataType>()) return;
    engine::Reflect<RecognizerData>("RecognizerData").Field("Content", &RecognizerData::Content);
}
