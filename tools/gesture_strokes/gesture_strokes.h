// Strokes of the sixteen usual unistroke shapes as a person draws them: each stroke varies in
// size, proportions, slant and position, wobbles a little, slows down into corners and is sampled
// at a steady event rate, so its points are unevenly spaced. Used to make the shipped example
// library and to test and measure recognition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace gesture_strokes {

// The names, in the order the shipped library holds them.
const std::vector<std::string>& ShapeNames();

// How freely the hand draws; zero gives the shape's clean outline, evenly sampled.
struct Variation {
    float rotationDegrees = 10;  // largest slant either way
    float aspect = 0.15f;        // largest stretch of one axis against the other
    float shear = 0.08f;
    float wobble = 0.02f;   // slow sideways drift, a fraction of the size
    float jitter = 0.004f;  // per-point noise, a fraction of the size
    float minSize = 1.5f;   // world units across
    float maxSize = 3.5f;
    int minEvents = 30;  // pointer events over the whole stroke
    int maxEvents = 120;
};

// A small deterministic generator (the same numbers on every platform).
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 2654435761u + 1) {}
    float Uniform(float lo, float hi);

private:
    uint64_t state;
};

// One stroke of the named shape in world units (y up), or empty for an unknown name.
std::vector<engine::Vec2> DrawShape(const std::string& name, const Variation& variation, Rng& rng);

}  // namespace gesture_strokes
