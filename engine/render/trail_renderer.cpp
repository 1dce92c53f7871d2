/*
 * Records where an object has been and turns that path into a camera-dependent ribbon. Sample runs
 * once a frame, drops expired points and adds new ones; BuildGeometry and WorldBounds then read
 * the stored points plus a live head at the object. Ages are measured against the time of the last
 * Sample, so drawing needs no clock of its own. Enabling clears the path before the render system
 * starts sampling it.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/internal/ribbon.h"
#include "engine/render/render_system.h"

namespace engine {

void TrailRenderer::Clear() {
    points.clear();
    headLive = false;
}

// When Sample has just stored the head as a point the two coincide, and counting both would add a
// segment of no length.
bool TrailRenderer::HasHead() const {
    return headLive && (points.empty() || Vec3::Distance(points.back().position, head) > 1e-6f);
}

int TrailRenderer::PositionCount() const {
    return static_cast<int>(points.size()) + (HasHead() ? 1 : 0);
}

Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    if (static_cast<size_t>(index) == points.size()) return head;
    return points[static_cast<size_t>(index)].position;
}

void TrailRenderer::Sample(double now) {
    lastSample = now;
    // Points are stored in order of time, so the expired ones form a prefix. With a lifetime of 1
    // at now = 5, a point from 4.0 goes and one from 4.1 stays.
    auto alive =
        std::find_if(points.begin(), points.end(), [&](const Point& p) { return now - p.time < time; });
    points.erase(points.begin(), alive);
    headLive = emitting;
    // After emitting stops, the kept points still age out above, but the strip no longer reaches
    // the object.
    if (!emitting) return;
    head = GetTransform().Position();
    if (points.empty() || Vec3::Distance(points.back().position, head) >= minVertexDistance) {
        points.push_back({head, now});
    }
}

bool TrailRenderer::BuildGeometry(const CameraView& view, Mesh& out) const {
    const int count = PositionCount();
    if (count < 2) return false;
    RibbonPoints& strip = ClearedRibbonPoints();
    // Avoids dividing by zero when the lifetime is zero or negative.
    const float life = time > 0 ? time : 1.0f;
    for (int i = 0; i < count; ++i) {
        bool isHead = static_cast<size_t>(i) == points.size();
        double born = isHead ? lastSample : points[static_cast<size_t>(i)].time;
        // Age 0 at the object, 1 where a point is about to expire.
        float age = Clamp01(static_cast<float>(lastSample - born) / life);
        // With a lifetime of 2, a point 1.5 seconds old has age 0.75, so widths 0.2 to 0 give 0.05
        // there.
        strip.Add(GetPosition(i), Lerp(startWidth, endWidth, age) * widthMultiplier,
                  Color::Lerp(startColor, endColor, age));
    }
    return BuildRibbon(strip, false, view, out);
}

Bounds TrailRenderer::WorldBounds() const {
    if (PositionCount() == 0) return Bounds(GetTransform().Position(), Vec3{});
    Bounds b = Bounds::FromMinMax(GetPosition(0), GetPosition(0));
    for (int i = 1; i < PositionCount(); ++i) b.Encapsulate(GetPosition(i));
    // The points only trace the centre line, so the box grows by the wider end.
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

void TrailRenderer::OnEnable() {
    Clear();
    Renderer::OnEnable();
    RenderSystem::Get().AddTrail(*this);
}

void TrailRenderer::OnDisable() {
    RenderSystem::Get().RemoveTrail(*this);
    Renderer::OnDisable();
}

}  // namespace engine
