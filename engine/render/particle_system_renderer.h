// Draws the particles of the ParticleSystem on the same object as camera-facing quads.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    bool IsDynamic() const override { return true; }
    // One quad per particle, in world space, tinted by the particle's colour.
    bool BuildGeometry(const CameraView& view, Mesh& out) const override;
    // Room for the quads of as many particles as the system reserved, in the first view's mesh.
    void ReserveGeometry() override;
    Mat4 GeometryToWorld() const override { return Mat4::Identity(); }
    DefaultMaterialKind DefaultMaterial() const override { return DefaultMaterialKind::Particles; }
    Bounds WorldBounds() const override;

private:
    void ReserveQuads(size_t count) const;

    // Kept from frame to frame: the quads are rebuilt for every view without allocating.
    mutable std::vector<Vec3> vertices;
    mutable std::vector<Color> colors;
    mutable std::vector<Vec2> uv;
    mutable std::vector<uint32_t> indices;
};

}  // namespace engine
