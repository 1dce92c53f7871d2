/*
 * Stores a list of points and turns it, on request, into a camera-facing ribbon or a bounding box.
 * Both walk the points through ForEachWorldPosition, so the geometry is already in world space and
 * GeometryToWorld can be the identity. Nothing built is kept here, so an edit counts from the next
 * call.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/internal/ribbon.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on '" + GetSceneObject().Path() + "': position " + std::to_string(index) +
                   " is outside the count " + std::to_string(PositionCount()));
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

// Applied to each point as it is used, so building and bounding the line make no list.
template <class F>
void LineRenderer::ForEachWorldPosition(F&& visit) const {
    if (useWorldSpace) {
        for (const Vec3& p : positions) visit(p);
        return;
    }
    const Mat4 m = GetTransform().LocalToWorldMatrix();
    for (const Vec3& p : positions) visit(m.MultiplyPoint(p));
}

bool LineRenderer::BuildGeometry(const CameraView& view, Mesh& out) const {
    const size_t n = positions.size();
    // Fewer than two points make no strip, and stopping here also keeps n - 1 below from being
    // zero.
    if (n < 2) return false;
    RibbonPoints& points = ClearedRibbonPoints();
    size_t i = 0;
    ForEachWorldPosition([&](Vec3 p) {
        // With 5 points the third has i = 2, so t = 2 / 4 = 0.5, half way between the start and
        // end values.
        float t = static_cast<float>(i++) / static_cast<float>(n - 1);
        points.Add(p, Lerp(startWidth, endWidth, t) * widthMultiplier, Color::Lerp(startColor, endColor, t));
    });
    return BuildRibbon(points, loop, view, out);
}

Bounds LineRenderer::WorldBounds() const {
    if (positions.empty()) return Bounds(GetTransform().Position(), Vec3{});
    bool first = true;
    Bounds b;
    ForEachWorldPosition([&](Vec3 p) {
        // Starts the box at the first point, so that the default box is not merged in.
        if (first) b = Bounds::FromMinMax(p, p);
        b.Encapsulate(p);
        first = false;
    });
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

}  // namespace engine
