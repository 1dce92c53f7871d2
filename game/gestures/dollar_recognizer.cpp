#include "game/gestures/dollar_recognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/gestures/recognizer_data.h"

using engine::Vec2;

namespace {

constexpr float RAD_TO_DEG = 57.29578f;

double PathLength(const std::vector<Vec2>& points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).Length();
    return length;
}

// A stroke without length (a tap, or a finger that never moved) keeps its first and last point:
// it cannot be spread over the path, and its short vector then matches nothing.
std::vector<Vec2> Resample(const std::vector<Vec2>& points, int n) {
    std::vector<Vec2> out;
    out.reserve(n);
    out.push_back(points.front());
    const double interval = PathLength(points) / (n - 1);
    if (interval <= 0) {
        out.push_back(points.back());
        return out;
    }
    double walked = 0;
    Vec2 prev = points.front();
    for (size_t i = 1; i < points.size() && static_cast<int>(out.size()) < n;) {
        const double d = (points[i] - prev).Length();
        if (walked + d < interval) {
            walked += d;
            prev = points[i];
            ++i;
            continue;
        }
        const float t = static_cast<float>((interval - walked) / d);
        prev = prev + (points[i] - prev) * t;
        out.push_back(prev);
        walked = 0;
    }
    // Rounding may leave the walk a point or so short of the end; the end closes it.
    while (static_cast<int>(out.size()) < n) out.push_back(points.back());
    return out;
}

Vec2 Centroid(const std::vector<Vec2>& points) {
    double x = 0, y = 0;
    for (const Vec2& p : points) {
        x += p.x;
        y += p.y;
    }
    return {static_cast<float>(x / points.size()), static_cast<float>(y / points.size())};
}

void RotateBy(std::vector<Vec2>& points, float radians) {
    const Vec2 c = Centroid(points);
    const float cosA = std::cos(radians), sinA = std::sin(radians);
    for (Vec2& p : points) {
        const Vec2 d = p - c;
        p = {d.x * cosA - d.y * sinA + c.x, d.x * sinA + d.y * cosA + c.y};
    }
}

// Each axis to the full square: a stroke with no extent across one axis (a straight line) gets
// points that are not finite, and so matches nothing.
void ScaleTo(std::vector<Vec2>& points, float size) {
    Vec2 lo = points.front(), hi = points.front();
    for (const Vec2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float sx = size / (hi.x - lo.x), sy = size / (hi.y - lo.y);
    for (Vec2& p : points) p = {p.x * sx, p.y * sy};
}

void TranslateToOrigin(std::vector<Vec2>& points) {
    const Vec2 c = Centroid(points);
    for (Vec2& p : points) p -= c;
}

std::vector<float> UnitVector(const std::vector<Vec2>& points) {
    std::vector<float> vector;
    vector.reserve(points.size() * 2);
    double sum = 0;
    for (const Vec2& p : points) {
        vector.push_back(p.x);
        vector.push_back(p.y);
        sum += static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y;
    }
    const float magnitude = static_cast<float>(std::sqrt(sum));
    for (float& v : vector) v /= magnitude;
    return vector;
}

}  // namespace

DollarRecognizer::Unistroke::Unistroke(std::string name, int exampleIndex, const std::vector<Vec2>& rawPoints)
    : ExampleIndex(exampleIndex), Name(std::move(name)), Angle(0) {
    if (rawPoints.empty()) return;
    _points = Resample(rawPoints, _kNormalizedPoints);
    const Vec2 c = Centroid(_points);
    Angle = std::atan2(c.y - _points.front().y, c.x - _points.front().x);
    RotateBy(_points, -Angle);
    ScaleTo(_points, _kNormalizedSize);
    TranslateToOrigin(_points);
    Vector = UnitVector(_points);
}

std::shared_ptr<const DollarRecognizer::Unistroke> DollarRecognizer::SavePattern(
    const std::string& name, const std::vector<Vec2>& points) {
    std::vector<int>& positions = _libraryIndex[name];
    auto example = std::make_shared<const Unistroke>(name, static_cast<int>(positions.size()), points);
    positions.push_back(static_cast<int>(_library.size()));
    _library.push_back(example);
    return example;
}

DollarRecognizer::Result DollarRecognizer::Recognize(const std::vector<Vec2>& points) const {
    if (points.empty()) return Result::None();
    const Unistroke stroke("", 0, points);
    float best = std::numeric_limits<float>::infinity();
    int index = -1;
    for (size_t i = 0; i < _library.size(); ++i) {
        const float d = OptimalCosineDistance(_library[i]->Vector, stroke.Vector);
        if (d < best) {  // not a number never wins; on a tie the earlier example stays
            best = d;
            index = static_cast<int>(i);
        }
    }
    if (index < 0) return Result::None();
    const auto& match = _library[index];
    return {match, 1.0f / best, (match->Angle - stroke.Angle) * RAD_TO_DEG};
}

float DollarRecognizer::OptimalCosineDistance(const std::vector<float>& p, const std::vector<float>& q) {
    if (p.size() != q.size() || p.empty()) return std::numeric_limits<float>::quiet_NaN();
    double a = 0, b = 0;
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        a += static_cast<double>(p[i]) * q[i] + static_cast<double>(p[i + 1]) * q[i + 1];
        b += static_cast<double>(p[i]) * q[i + 1] - static_cast<double>(p[i + 1]) * q[i];
    }
    const double angle = std::atan(b / a);
    const double cosine = a * std::cos(angle) + b * std::sin(angle);
    // Rounding can carry the cosine of two equal strokes just past 1, where arccos is not a
    // number and the exact match would lose to every other example.
    if (std::isnan(cosine)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0)));
}

void DollarRecognizer::InitData(std::string_view data) {
    for (const RecognizerData::Example& example : RecognizerData::Parse(data))
        SavePattern(example.name, example.points);
}

std::vector<std::string> DollarRecognizer::EnumerateGestures() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < _library.size(); ++i) {
        const auto& name = _library[i]->Name;
        if (_libraryIndex.at(name).front() == static_cast<int>(i)) names.push_back(name);
    }
    return names;
}
