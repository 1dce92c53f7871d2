/*
 * Turns a shape's name into one stroke of unevenly spaced points, as a hand would draw it.
 * DrawShape looks up the outline in the unit square, has Trace lay it out as a dense path with
 * running lengths and corners, then walks along it in steps that Speed shortens near corners. Each
 * sampled point is distorted, turned and scaled into world units. The only randomness comes from
 * the caller's generator, so the same seed and order of calls give the same strokes.
 */
#include "gesture_strokes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gesture_strokes {

namespace {

using engine::Vec2;

struct Outline {
    std::vector<Vec2> points;  // unit square, y up, in drawing order
    bool smooth = false;       // a curve through the points rather than straight strokes
};

Outline Circle() {
    Outline o{{}, true};
    // Twelve steps of 30 degrees close the circle; the thirteenth carries the pen 30 degrees past
    // its start.
    for (int k = 0; k <= 13; ++k) {
        const float a = (90.0f + 30.0f * k) * engine::DEG_TO_RAD;  // counter-clockwise from the top
        o.points.push_back({0.5f + 0.4f * std::cos(a), 0.5f + 0.4f * std::sin(a)});
    }
    return o;
}

Outline Star() {
    Outline o;
    // Each corner lies 144 degrees clockwise from the last, as from 234 to 90, so five lines cross
    // into the star and the sixth point closes it.
    for (float degrees : {234.0f, 90.0f, 306.0f, 162.0f, 18.0f, 234.0f}) {
        const float a = degrees * engine::DEG_TO_RAD;
        o.points.push_back({0.5f + 0.45f * std::cos(a), 0.5f + 0.45f * std::sin(a)});
    }
    return o;
}

const std::map<std::string, Outline>& Outlines() {
    // Built once, on first use. A closed shape repeats its first point, as the triangle does; the
    // caret stays open.
    static const std::map<std::string, Outline> outlines = {
        {"triangle", {{{0.1f, 0.1f}, {0.5f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.1f}}}},
        {"x", {{{0.1f, 0.9f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.1f}}}},
        {"rectangle", {{{0.1f, 0.8f}, {0.1f, 0.2f}, {0.9f, 0.2f}, {0.9f, 0.8f}, {0.1f, 0.8f}}}},
        {"circle", Circle()},
        {"check", {{{0.1f, 0.5f}, {0.35f, 0.15f}, {0.9f, 0.9f}}}},
        {"caret", {{{0.1f, 0.1f}, {0.5f, 0.9f}, {0.9f, 0.1f}}}},
        {"zig-zag",
         {{{0.05f, 0.65f}, {0.23f, 0.35f}, {0.41f, 0.65f}, {0.59f, 0.35f}, {0.77f, 0.65f}, {0.95f, 0.35f}}}},
        {"arrow", {{{0.1f, 0.1f}, {0.85f, 0.85f}, {0.5f, 0.85f}, {0.85f, 0.5f}, {0.85f, 0.85f}}}},
        {"left square bracket", {{{0.7f, 0.9f}, {0.3f, 0.9f}, {0.3f, 0.1f}, {0.7f, 0.1f}}}},
        {"right square bracket", {{{0.3f, 0.9f}, {0.7f, 0.9f}, {0.7f, 0.1f}, {0.3f, 0.1f}}}},
        {"v", {{{0.1f, 0.9f}, {0.5f, 0.1f}, {0.9f, 0.9f}}}},
        {"delete", {{{0.1f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.1f}, {0.9f, 0.9f}}}},
        {"left curly brace",
         {{{0.7f, 0.95f},
           {0.5f, 0.9f},
           {0.45f, 0.7f},
           {0.42f, 0.55f},
           {0.28f, 0.5f},
           {0.42f, 0.45f},
           {0.45f, 0.3f},
           {0.5f, 0.1f},
           {0.7f, 0.05f}},
          true}},
        {"right curly brace",
         {{{0.3f, 0.95f},
           {0.5f, 0.9f},
           {0.55f, 0.7f},
           {0.58f, 0.55f},
           {0.72f, 0.5f},
           {0.58f, 0.45f},
           {0.55f, 0.3f},
           {0.5f, 0.1f},
           {0.3f, 0.05f}},
          true}},
        {"star", Star()},
        {"pigtail",
         {{{0.05f, 0.2f},
           {0.4f, 0.45f},
           {0.65f, 0.8f},
           {0.5f, 0.95f},
           {0.35f, 0.8f},
           {0.55f, 0.5f},
           {0.95f, 0.15f}},
          true}},
    };
    return outlines;
}

// Runs from p1 at t = 0 to p2 at t = 1; the outer points only set the slopes, (p2 - p0) / 2 at p1,
// so neighbouring pieces join without a kink.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// The outline as a dense path, and where along it (as path lengths) the pen turns sharply.
struct Path {
    std::vector<Vec2> points;
    std::vector<float> lengths;  // from the start to each point
    std::vector<float> corners;  // including both ends
};

Path Trace(const Outline& outline) {
    Path path;
    const auto& c = outline.points;
    if (outline.smooth) {
        for (size_t i = 0; i + 1 < c.size(); ++i) {
            Vec2 p0 = c[i == 0 ? 0 : i - 1], p3 = c[std::min(i + 2, c.size() - 1)];
            // Stops at 15/16, since the next piece starts with the shared point; the very last
            // point is added after the loop. Four outline points give 3 * 16 + 1 = 49.
            for (int s = 0; s < 16; ++s) path.points.push_back(CatmullRom(p0, c[i], c[i + 1], p3, s / 16.0f));
        }
        path.points.push_back(c.back());
    } else {
        for (size_t i = 0; i + 1 < c.size(); ++i) {
            for (int s = 0; s < 16; ++s) path.points.push_back(c[i] + (c[i + 1] - c[i]) * (s / 16.0f));
        }
        path.points.push_back(c.back());
    }
    float total = 0;
    for (size_t i = 0; i < path.points.size(); ++i) {
        if (i > 0) total += (path.points[i] - path.points[i - 1]).Length();
        path.lengths.push_back(total);
        // The 16 must match the samples per piece above: with 49 points, the corners are at 0, 16,
        // 32 and 48. A smooth outline slows only at its ends.
        const bool vertex = outline.smooth ? (i == 0 || i + 1 == path.points.size()) : i % 16 == 0;
        if (vertex) path.corners.push_back(total);
    }
    return path;
}

Vec2 At(const Path& path, float length) {
    // The lengths never decrease, which the binary search needs. With lengths 0, 1, 3, a request
    // for 2 lands halfway between the last two points.
    auto it = std::lower_bound(path.lengths.begin(), path.lengths.end(), length);
    if (it == path.lengths.begin()) return path.points.front();
    if (it == path.lengths.end()) return path.points.back();
    const size_t i = static_cast<size_t>(it - path.lengths.begin());
    const float span = path.lengths[i] - path.lengths[i - 1];
    const float t = span > 0 ? (length - path.lengths[i - 1]) / span : 0;
    return path.points[i - 1] + (path.points[i] - path.points[i - 1]) * t;
}

// A hand slows into corners and at both ends, so events bunch up there.
float Speed(const Path& path, float length) {
    float nearest = path.lengths.back();
    for (float corner : path.corners) nearest = std::min(nearest, std::abs(corner - length));
    // The slow zone reaches 12% of the whole length from a corner. Speed is 0.3 at the corner,
    // 0.65 halfway out and 1 beyond; it must stay above zero or the walk in DrawShape would stall.
    const float t = std::min(1.0f, nearest / (0.12f * path.lengths.back()));
    return 0.3f + 0.7f * t * t * (3 - 2 * t);
}

}  // namespace

float Rng::Uniform(float lo, float hi) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top 24 bits fit a float exactly, so `unit` runs from 0 up to but not including 1.
    const float unit = static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * unit;
}

// A separate list because the outline map sorts its keys; a name here needs an entry there, or
// DrawShape returns an empty stroke.
const std::vector<std::string>& ShapeNames() {
    static const std::vector<std::string> names = {"triangle",
                                                   "x",
                                                   "rectangle",
                                                   "circle",
                                                   "check",
                                                   "caret",
                                                   "zig-zag",
                                                   "arrow",
                                                   "left square bracket",
                                                   "right square bracket",
                                                   "v",
                                                   "delete",
                                                   "left curly brace",
                                                   "right curly brace",
                                                   "star",
                                                   "pigtail"};
    return names;
}

std::vector<Vec2> DrawShape(const std::string& name, const Variation& v, Rng& rng) {
    auto found = Outlines().find(name);
    if (found == Outlines().end()) return {};
    const Path path = Trace(found->second);
    const float total = path.lengths.back();

    // The order of these draws is part of the result: adding or moving one changes this stroke and
    // the later ones from the same generator.
    const float size = rng.Uniform(v.minSize, v.maxSize);
    const float stretch = 1 + rng.Uniform(-v.aspect, v.aspect);
    const float shear = rng.Uniform(-v.shear, v.shear);
    const float angle = rng.Uniform(-v.rotationDegrees, v.rotationDegrees) * engine::DEG_TO_RAD;
    const Vec2 offset{rng.Uniform(-1, 1), rng.Uniform(-1, 1)};
    const float wobblePhase = rng.Uniform(0, 6.2832f), wobbleTurns = rng.Uniform(0.7f, 1.8f);
    const int events =
        static_cast<int>(rng.Uniform(static_cast<float>(v.minEvents), static_cast<float>(v.maxEvents)));

    // Mean step so that the slowed walk takes about `events` steps.
    float slowness = 0;
    for (int i = 0; i <= 200; ++i) slowness += 1 / Speed(path, total * i / 200.0f);
    // Dividing by 201 gives the mean of 1 / speed. With length 4, mean 1.25 and 50 events the step
    // is 0.1, and the walk takes 4 * 1.25 / 0.1 = 50 steps.
    const float step = total / std::max(1, events) * slowness / 201.0f;

    std::vector<Vec2> stroke;
    for (float s = 0;; s += step * Speed(path, s)) {
        // The final sample is clamped to the total, so the walk always reaches the outline's last
        // point.
        const bool last = s >= total;
        Vec2 p = At(path, std::min(s, total)) - Vec2{0.5f, 0.5f};
        const float drift =
            v.wobble * std::sin(wobblePhase + wobbleTurns * 6.2832f * std::min(s, total) / total);
        p = {p.x * stretch + p.y * shear + drift, p.y / stretch + drift * 0.5f};
        p = {p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle)};
        p = p + Vec2{rng.Uniform(-v.jitter, v.jitter), rng.Uniform(-v.jitter, v.jitter)};
        // Noise went in before this scaling, so it grows with the size; the offset is added after
        // and stays in world units.
        stroke.push_back(p * size + offset);
        if (last) break;
    }
    return stroke;
}

}  // namespace gesture_strokes
