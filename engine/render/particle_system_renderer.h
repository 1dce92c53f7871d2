// Draws the particles of the ParticleSystem on the same object as camera-facing quads.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    bool IsDynamic() const override { return true; }
    // One quad per particle, in world space, tinted by the particle's colour.
    bool BuildGeometry(const CameraView& view, Mesh& out) const override;
    Mat4 GeometryToWorld() const override { return Mat4::Identity(); }
    DefaultMaterialKind DefaultMaterial() const override { return DefaultMaterialKind::Particles; }
    Bounds WorldBounds() const override;
};

}  // namespace engine
