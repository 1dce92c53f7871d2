// Single-stroke gesture recognition against a library of named example strokes: every stroke is
// resampled, rotated to its indicative angle, scaled and centred, then compared with the
// closed-form optimal cosine distance, so no iterative angle search takes place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

class DollarRecognizer {
public:
    static constexpr int _kNormalizedPoints = 64;
    static constexpr float _kNormalizedSize = 256.0f;

    // One normalised example (or stroke), immutable once built.
    class Unistroke {
    public:
        Unistroke(std::string name, int exampleIndex, const std::vector<engine::Vec2>& rawPoints);

        int ExampleIndex;
        std::string Name;
        float Angle;                // radians, the indicative angle of the raw stroke
        std::vector<float> Vector;  // x0, y0, x1, y1, ... of the normalised points, unit length

        const std::vector<engine::Vec2>& Points() const { return _points; }

    private:
        std::vector<engine::Vec2> _points;
    };

    struct Result {
        std::shared_ptr<const Unistroke> Match;
        float Score = 0;
        float Angle = 0;  // degrees: the example's angle minus the stroke's

        static Result None() { return {}; }
    };

    std::shared_ptr<const Unistroke> SavePattern(const std::string& name,
                                                 const std::vector<engine::Vec2>& points);
    Result Recognize(const std::vector<engine::Vec2>& points) const;
    // Adds every example of a store text, in order; lines that cannot be read are logged and skipped.
    void InitData(std::string_view data);
    // Distinct names in the order of their first example.
    std::vector<std::string> EnumerateGestures() const;

    const std::vector<std::shared_ptr<const Unistroke>>& Library() const { return _library; }

    // Not a number when the lengths differ (a tap against a full stroke).
    static float OptimalCosineDistance(const std::vector<float>& p, const std::vector<float>& q);

private:
    std::vector<std::shared_ptr<const Unistroke>> _library;
    std::unordered_map<std::string, std::vector<int>> _libraryIndex;
};
