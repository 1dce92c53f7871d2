/*
 * Builds, grows, tests and transforms boxes held as a centre and half size. Growing goes through
 * the corners and back by FromMinMax.
 */
#include "engine/render/bounds.h"

namespace engine {

namespace {
Vec3 Min3(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 Max3(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
}  // namespace

// `min` must not exceed `max` on any axis, or that extent turns negative.
Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
}

void Bounds::Encapsulate(Vec3 point) {
    *this = FromMinMax(Min3(Min(), point), Max3(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Min3(Min(), other.Min()), Max3(Max(), other.Max()));
}

void Bounds::Expand(float amount) {
    // `amount` is added to the full size, so 2 moves each face out by 1.
    extents += Vec3::One() * (amount * 0.5f);
}

bool Bounds::Contains(Vec3 p) const {
    Vec3 lo = Min(), hi = Max();
    // Points on a face count as inside.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Arvo's method: the new extents are the absolute matrix times the old extents.
    Vec3 newCenter = matrix.MultiplyPoint(center);
    Vec3 newExtents;
    for (int row = 0; row < 3; ++row) {
        // Without the absolute values, a rotation's negative entries could shrink the box or turn
        // its extents negative.
        newExtents[row] = std::fabs(matrix.At(row, 0)) * extents.x +
                          std::fabs(matrix.At(row, 1)) * extents.y + std::fabs(matrix.At(row, 2)) * extents.z;
    }
    Bounds b;
    b.center = newCenter;
    b.extents = newExtents;
    return b;
}

}  // namespace engine
