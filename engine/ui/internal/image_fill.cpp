/*
 * Builds the mesh of an image that is filled whole, along one axis, or by a sweep around a point.
 * AddFilledRect drops empty input, sends a full amount to a plain quad and hands the rest to the
 * linear or radial builder. Each vertex gets its texture coordinates from its place in the whole
 * rectangle, so a partial fill uncovers the picture instead of squeezing it. New geometry is
 * appended; the mesh is not cleared here.
 */
#include "engine/ui/internal/image_fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui_internal {

namespace {
constexpr float TWO_PI = 2.0f * PI;

// A side of zero length maps to the start of the texture range, which avoids dividing by zero.
UiVertex At(const Rect& rect, Vec4 uv, Color color, Vec2 p) {
    float s = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    float t = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {p, {Lerp(uv.x, uv.z, s), Lerp(uv.y, uv.w, t)}, color};
}

void AddRect(const Rect& full, const Rect& part, Vec4 uv, Color color, UiMesh& mesh) {
    const UiVertex corners[4] = {
        At(full, uv, color, part.Min()), At(full, uv, color, {part.x, part.y + part.height}),
        At(full, uv, color, part.Max()), At(full, uv, color, {part.x + part.width, part.y})};
    mesh.AddQuad(corners);
}

void AddLinearFill(const Rect& rect, Vec4 uv, Color color, const FillSpec& fill, UiMesh& mesh) {
    Rect part = rect;
    // Any origin other than 1 fills from the left or bottom. With width 200, amount 0.25 and
    // origin 1, the part is 50 wide, begins 150 in, and shows the last quarter of the texture.
    bool fromFar = fill.origin == 1;  // right, or top
    if (fill.method == FillMethod::Horizontal) {
        part.width = rect.width * fill.amount;
        if (fromFar) part.x = rect.x + rect.width - part.width;
    } else {
        part.height = rect.height * fill.amount;
        if (fromFar) part.y = rect.y + rect.height - part.height;
    }
    AddRect(rect, part, uv, color, mesh);
}

// Where a ray from `c` (inside or on the rectangle) at `angle` leaves it.
Vec2 Exit(const Rect& rect, Vec2 c, float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    // The nearest side the ray heads for wins. Components within EPS of zero are ignored: at 180
    // degrees from the bottom edge, the rounding error in the sine would otherwise stop the ray
    // where it starts.
    float t = 1e30f;
    constexpr float EPS = 1e-6f;
    if (d.x > EPS) t = std::min(t, (rect.x + rect.width - c.x) / d.x);
    if (d.x < -EPS) t = std::min(t, (rect.x - c.x) / d.x);
    if (d.y > EPS) t = std::min(t, (rect.y + rect.height - c.y) / d.y);
    if (d.y < -EPS) t = std::min(t, (rect.y - c.y) / d.y);
    return c + d * std::max(t, 0.0f);
}

struct Sector {
    Vec2 center;
    float start = 0;  // radians
    float span = TWO_PI;
};

// The centre, first ray and full sweep of a radial fill; a clockwise fill starts at the far end
// of the range the rectangle covers as seen from the centre.
Sector SectorOf(const Rect& r, const FillSpec& fill) {
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again: -1 becomes 3, a valid index.
    int origin = ((fill.origin % 4) + 4) % 4;
    Sector s;
    float lo = 0;
    if (fill.method == FillMethod::Radial360) {
        // A full turn has no far end, so both directions start from the same ray.
        const float toward[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        s.center = r.Center();
        s.start = toward[origin] * DEG_TO_RAD;
        return s;
    }
    if (fill.method == FillMethod::Radial180) {
        const Vec2 centres[4] = {{r.Center().x, r.y},
                                 {r.x, r.Center().y},
                                 {r.Center().x, r.y + r.height},
                                 {r.x + r.width, r.Center().y}};
        // Degrees at which the visible half turn begins, counter-clockwise. From the bottom edge's
        // middle the rectangle spans 0 to 180, so a clockwise fill starts at 180, pointing left,
        // and passes over the top.
        const float lows[4] = {0, -90, 180, 90};
        s.center = centres[origin];
        lo = lows[origin];
        s.span = PI;
    } else {
        const Vec2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
        const float lows[4] = {0, -90, 180, 90};
        s.center = corners[origin];
        lo = lows[origin];
        s.span = PI * 0.5f;
    }
    s.start = (fill.clockwise ? lo * DEG_TO_RAD + s.span : lo * DEG_TO_RAD);
    return s;
}

// Makes a triangle fan from the centre over rim points: the first ray's exit, the corners swept
// past, and the last ray's exit. For a square with Radial360, clockwise, origin 2 and amount 0.5,
// the sweep runs from the top middle past the top-right and bottom-right corners to the bottom
// middle: four rim points, three triangles.
void AddRadialFill(const Rect& rect, Vec4 uv, Color color, const FillSpec& fill, UiMesh& mesh) {
    Sector sector = SectorOf(rect, fill);
    float dir = fill.clockwise ? -1.0f : 1.0f;
    float sweep = sector.span * fill.amount;
    struct Point {
        float offset;
        Vec2 p;
    };
    std::vector<Point> rim{{0, Exit(rect, sector.center, sector.start)}};
    const Vec2 corners[4] = {
        rect.Min(), {rect.x, rect.y + rect.height}, rect.Max(), {rect.x + rect.width, rect.y}};
    for (Vec2 corner : corners) {
        Vec2 v = corner - sector.center;
        // In a Radial90 fill one corner is the centre itself and has no direction.
        if (v.Length() < 1e-4f) continue;
        // The angle turned from the first ray in the fill's direction; fmod keeps the sign, so a
        // negative result gets one full turn added.
        float offset = std::fmod(dir * (std::atan2(v.y, v.x) - sector.start), TWO_PI);
        if (offset < 0) offset += TWO_PI;
        // Corners lying on the first or last ray are left out, since Exit already yields those
        // points and repeats would make empty triangles.
        if (offset > 1e-5f && offset < sweep - 1e-5f) rim.push_back({offset, corner});
    }
    // The corners come in rectangle order, not sweep order. The first rim point keeps its place,
    // and the end point is added after sorting.
    std::sort(rim.begin() + 1, rim.end(), [](const Point& a, const Point& b) { return a.offset < b.offset; });
    rim.push_back({sweep, Exit(rect, sector.center, sector.start + dir * sweep)});

    // Taken before the new vertices go in, so the indices stay right when the mesh already holds
    // geometry.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(At(rect, uv, color, sector.center));
    for (const Point& point : rim) mesh.vertices.push_back(At(rect, uv, color, point.p));
    for (uint32_t i = 1; i + 1 < rim.size() + 1; ++i) {
        // Counter-clockwise whichever way the fill runs.
        uint32_t a = base + i, b = base + i + 1;
        if (fill.clockwise) std::swap(a, b);
        mesh.indices.insert(mesh.indices.end(), {base, a, b});
    }
}
}  // namespace

void AddFilledRect(const Rect& rect, Vec4 uv, Color color, const FillSpec& fill, UiMesh& mesh) {
    if (fill.amount <= 0.0f || rect.width <= 0 || rect.height <= 0) return;
    // This also keeps a full Radial360 away from the fan, where the first and last rays would
    // coincide.
    if (fill.amount >= 1.0f) {
        AddRect(rect, rect, uv, color, mesh);
        return;
    }
    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        AddLinearFill(rect, uv, color, fill, mesh);
        return;
    }
    AddRadialFill(rect, uv, color, fill, mesh);
}

}  // namespace engine::ui_internal
