// A fading strip left behind a moving object (the water bullets' trails).
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Each frame, after everything has moved, the render system samples the object's position: a
// new point is kept once the object is minVertexDistance from the last one, and every point
// lives `time` seconds of scaled time. The strip runs from the object (start width and colour)
// to the oldest point (end width and colour). Enabling the renderer starts a fresh trail, so a
// pooled object does not streak from where it was last used.
class TrailRenderer : public Renderer {
public:
    float time = 1.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;

    void Clear();
    // Kept points plus the live one at the object while emitting, oldest first.
    int PositionCount() const;
    Vec3 GetPosition(int index) const;

    // Takes this frame's position at scaled time `now` (called by the render system).
    void Sample(double now);

    bool IsDynamic() const override { return true; }
    bool BuildGeometry(const CameraView& view, Mesh& out) const override;
    Mat4 GeometryToWorld() const override { return Mat4::Identity(); }
    DefaultMaterialKind DefaultMaterial() const override { return DefaultMaterialKind::Line; }
    Bounds WorldBounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vec3 position;
        double time;
    };
    bool HasHead() const;

    // A list rather than a deque, whose blocks come and go as points do; it holds few points.
    std::vector<Point> points;
    Vec3 head;
    double lastSample = 0;
    bool headLive = false;
};

}  // namespace engine
