// A polyline drawn as a camera-facing strip (the drawn gesture stroke).
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Widths and colours run from the first point to the last. Positions are in world space, or in
// the object's space when useWorldSpace is off.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; a count below zero is taken as zero.
    void SetPositionCount(int count);
    // An index outside the count is logged and ignored (Get returns the origin).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> list) { positions = std::move(list); }
    const std::vector<Vec3>& GetPositions() const { return positions; }

    bool IsDynamic() const override { return true; }
    bool BuildGeometry(const CameraView& view, Mesh& out) const override;
    Mat4 GeometryToWorld() const override { return Mat4::Identity(); }
    DefaultMaterialKind DefaultMaterial() const override { return DefaultMaterialKind::Line; }
    Bounds WorldBounds() const override;

private:
    friend class RenderReflection;  // reads and writes the private fields from data

    template <class F>
    void ForEachWorldPosition(F&& visit) const;

    std::vector<Vec3> positions;
};

}  // namespace engine
