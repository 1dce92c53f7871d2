#include "engine/render/frustum.h"

namespace engine {

// The planes are sums and differences of the matrix's rows.
Frustum::Frustum(const Mat4& m) {
    auto row = [&m](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
    auto sub = [](Vec4 a, Vec4 b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
    planes = {add(r3, r0), sub(r3, r0), add(r3, r1), sub(r3, r1), add(r3, r2), sub(r3, r2)};
}

bool Frustum::Excludes(const Bounds& b) const {
    Vec3 lo = b.Min(), hi = b.Max();
    for (const Vec4& p : planes) {
        // The corner furthest along the plane's normal; if even it is outside, all are.
        Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return true;
    }
    return false;
}

}  // namespace engine
