/*
 * Checks how strokes are normalised, stored as examples and matched. Strokes come from the shape
 * generator with fixed seeds, go into a recognizer through `SavePattern` and are compared with
 * `Recognize`, which returns the match with its score and angle. The library keeps the order of
 * saving, and both the example numbers and the choice between equal matches depend on it. Strokes
 * that cannot be normalised have to end in no match rather than a wrong one.
 */
#include "game/gestures/dollar_recognizer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "gesture_strokes.h"

namespace {

using engine::Vec2;

// Draws the shape with no distortion, at size 2 and with 80 points. The seed is fixed, so two
// calls with the same name give the same points, which the exact-match test relies on.
std::vector<Vec2> Clean(const std::string& name) {
    gesture_strokes::Rng rng(1);
    gesture_strokes::Variation none{0, 0, 0, 0, 0, 2, 2, 80, 80};
    return gesture_strokes::DrawShape(name, none, rng);
}

// Turns the points about their own centroid, so the stroke stays in place. Positive degrees take
// the x axis towards the y axis: an offset of (1, 0) turned by 90 becomes (0, 1).
std::vector<Vec2> Rotated(std::vector<Vec2> points, float degrees) {
    Vec2 c;
    for (Vec2 p : points) c += p / static_cast<float>(points.size());
    const float a = degrees * engine::DEG_TO_RAD;
    for (Vec2& p : points) {
        Vec2 d = p - c;
        p = Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)} + c;
    }
    return points;
}

TEST(DollarRecognizerTest, ExamplesAreNumberedPerNameAndNamesListedOnceInFirstOrder) {
    DollarRecognizer recognizer;
    // The saves are interleaved on purpose: "zig" between the two circles must start its own count
    // at 0 and not disturb theirs.
    const int circle0 = recognizer.SavePattern("circle", Clean("circle"))->ExampleIndex;
    const int zig0 = recognizer.SavePattern("zig", Clean("zig-zag"))->ExampleIndex;
    const int circle1 = recognizer.SavePattern("circle", Rotated(Clean("circle"), 5))->ExampleIndex;
    EXPECT_EQ(circle0, 0);
    EXPECT_EQ(circle1, 1);
    EXPECT_EQ(zig0, 0);
    EXPECT_EQ(recognizer.EnumerateGestures(), (std::vector<std::string>{"circle", "zig"}));
    ASSERT_EQ(recognizer.Library().size(), 3u);
    EXPECT_EQ(recognizer.Library()[2]->Name, "circle");
}

TEST(DollarRecognizerTest, NormalisedStrokeIsSixtyFourCentredPointsOnAUnitVector) {
    // Uneven spacing and odd point counts must still resample to exactly 64 points.
    for (int events : {3, 17, 64, 65, 333}) {
        gesture_strokes::Rng rng(static_cast<uint64_t>(events));
        gesture_strokes::Variation v;
        // Equal limits pin the number of points, so the loop covers strokes below, at and just
        // above 64 as well as far above it.
        v.minEvents = v.maxEvents = events;
        DollarRecognizer::Unistroke stroke("s", 0, gesture_strokes::DrawShape("pigtail", v, rng));
        ASSERT_EQ(stroke.Points().size(), 64u) << events;
        // Two numbers, x and y, for each of the 64 points.
        ASSERT_EQ(stroke.Vector.size(), 128u);
        Vec2 centroid, lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        double length = 0;
        for (Vec2 p : stroke.Points()) {
            centroid += p / 64.0f;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        for (float x : stroke.Vector) length += x * x;
        EXPECT_NEAR(centroid.x, 0, 1e-3);
        EXPECT_NEAR(centroid.y, 0, 1e-3);
        // Width and height are scaled separately, so both reach 256 whatever the stroke's
        // proportions were.
        EXPECT_NEAR(hi.x - lo.x, 256, 1e-2);
        EXPECT_NEAR(hi.y - lo.y, 256, 1e-2);
        EXPECT_NEAR(length, 1, 1e-5);
    }
}

TEST(DollarRecognizerTest, EmptyLibraryAndEmptyStrokeGiveNone) {
    DollarRecognizer recognizer;
    DollarRecognizer::Result result = recognizer.Recognize(Clean("circle"));
    EXPECT_EQ(result.Match, nullptr);
    EXPECT_EQ(result.Score, 0);
    EXPECT_EQ(result.Angle, 0);
    // With an example saved, the next empty result can come only from the empty stroke, not from
    // an empty library.
    recognizer.SavePattern("circle", Clean("circle"));
    EXPECT_EQ(recognizer.Recognize({}).Match, nullptr);
}

TEST(DollarRecognizerTest, StrokeRotatedByThirtyDegreesMatchesWithAngleNearMinusThirty) {
    DollarRecognizer recognizer;
    recognizer.SavePattern("check", Clean("check"));
    recognizer.SavePattern("star", Clean("star"));
    DollarRecognizer::Result result = recognizer.Recognize(Rotated(Clean("check"), 30));
    ASSERT_NE(result.Match, nullptr);
    EXPECT_EQ(result.Match->Name, "check");
    // The angle is the turn that brings the stroke back onto the example, hence the opposite sign:
    // drawn at +30, it reports about -30.
    EXPECT_NEAR(result.Angle, -30, 1.0);
    EXPECT_GT(result.Score, 10);
}

TEST(DollarRecognizerTest, IdenticalStrokeIsAnExactMatchAndTiesGoToTheEarlierExample) {
    DollarRecognizer recognizer;
    recognizer.SavePattern("first", Clean("arrow"));
    // Both examples hold the same points and score alike, so a later example has to be strictly
    // better to replace an earlier one.
    recognizer.SavePattern("second", Clean("arrow"));
    DollarRecognizer::Result result = recognizer.Recognize(Clean("arrow"));
    ASSERT_NE(result.Match, nullptr) << "rounding must not turn an exact match into no match";
    EXPECT_EQ(result.Match->Name, "first");
    EXPECT_GT(result.Score, 1000);
    EXPECT_NEAR(result.Angle, 0, 1e-3);
}

TEST(DollarRecognizerTest, DegenerateStrokesMatchNothing) {
    DollarRecognizer recognizer;
    for (const std::string& name : gesture_strokes::ShapeNames()) recognizer.SavePattern(name, Clean(name));

    std::vector<Vec2> straight;
    // Each point has y = 1, so the height is 0 and scaling it to 256 divides by zero. The
    // resulting values must not count as a match.
    for (int i = 0; i < 20; ++i) straight.push_back({i * 0.1f, 1.0f});
    DollarRecognizer::Unistroke line("line", 0, straight);
    EXPECT_FALSE(std::isfinite(line.Points()[5].y)) << "no extent across the line";

    // One point has no length to resample along. It ends with 2 points instead of 64, so its
    // vector cannot be paired with a normal example's 128 numbers.
    DollarRecognizer::Unistroke tap("tap", 0, {{1, 1}});
    EXPECT_EQ(tap.Points().size(), 2u);

    const std::vector<std::vector<Vec2>> strokes = {straight, {{1, 1}}, {{1, 1}, {1, 1}, {1, 1}}};
    for (const auto& stroke : strokes)
        EXPECT_EQ(recognizer.Recognize(stroke).Match, nullptr) << stroke.size();
}

TEST(DollarRecognizerTest, DistanceOfVectorsOfDifferentLengthsIsNotANumber) {
    EXPECT_TRUE(std::isnan(DollarRecognizer::OptimalCosineDistance({1, 0}, {1, 0, 0, 0})));
    // The vectors are 90 degrees apart, but the distance is taken at the best rotation, which lays
    // one on the other.
    EXPECT_NEAR(DollarRecognizer::OptimalCosineDistance({1, 0}, {0, 1}), 0, 1e-6) << "rotation is free";
}

}  // namespace
