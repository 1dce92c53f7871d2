/*
 * Checks rotations, transform matrices and the perspective projection against known results,
 * within tolerances because the values are floats.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MathTest, EulerRoundTripsAndRotatesAxes) {
    const Vec3 angles[] = {{0, 90, 0}, {30, 45, 60}, {10, 200, 350}, {0, 0, 90}};
    for (Vec3 e : angles) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        // Compares the rotations and not the angles, because one rotation has many angle triples:
        // 350 and -10 degrees about an axis are the same.
        EXPECT_LT(Quat::Angle(q, back), 1e-2f) << e.x << " " << e.y << " " << e.z;
    }
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::Euler(-90, 0, 0) * Vec3::Forward(), Vec3::Up());
    ExpectNear(Quat::LookRotation(Vec3{1, 0, 0}) * Vec3::Forward(), Vec3{1, 0, 0});
}

TEST(MathTest, TrsMatchesComposedMatricesAndInverts) {
    Vec3 t{1, 2, 3};
    Quat r = Quat::Euler(20, 40, 60);
    // Uneven scale makes the order count: a point is scaled, then rotated, then moved.
    Vec3 s{2, 0.5f, 3};
    Mat4 trs = Mat4::TRS(t, r, s);
    Mat4 composed = Mat4::Translation(t) * Mat4::Rotation(r) * Mat4::Scale(s);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(trs.m[i], composed.m[i], 1e-5f);
    Vec3 p{0.3f, -1, 4};
    ExpectNear(trs.Inverse().MultiplyPoint(trs.MultiplyPoint(p)), p);
}

TEST(MathTest, PerspectiveMapsNearAndFarToClipRange) {
    Mat4 proj = Mat4::Perspective(60, 0.5f, 0.3f, 100);
    // The view looks along +z here: the near distance 0.3 lands on -1 and the far distance 100 on
    // 1.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.3f}).z, -1, 1e-4);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100}).z, 1, 1e-4);
}

}  // namespace
}  // namespace engine
