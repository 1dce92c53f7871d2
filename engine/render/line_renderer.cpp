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

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> world;
    world.reserve(positions.size());
    Mat4 m = GetTransform().LocalToWorldMatrix();
    for (const Vec3& p : positions) world.push_back(m.MultiplyPoint(p));
    return world;
}

bool LineRenderer::BuildGeometry(const CameraView& view, Mesh& out) const {
    const size_t n = positions.size();
    if (n < 2) return false;
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        widths[i] = Lerp(startWidth, endWidth, t) * widthMultiplier;
        colors[i] = Color::Lerp(startColor, endColor, t);
    }
    return BuildRibbon(WorldPositions(), widths, colors, loop, view, out);
}

Bounds LineRenderer::WorldBounds() const {
    std::vector<Vec3> world = WorldPositions();
    if (world.empty()) return Bounds(GetTransform().Position(), Vec3{});
    Bounds b = Bounds::FromMinMax(world.front(), world.front());
    for (const Vec3& p : world) b.Encapsulate(p);
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

}  // namespace engine
