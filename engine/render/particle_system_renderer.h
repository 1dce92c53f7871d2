// Draws the particles of the ParticleSystem on the same object as camera-facing squares or octagons.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    // Material floats: particles nearer the camera than the near distance are not drawn, and fade
    // in up to the far one, so a cloud the camera passes through does not fill the screen.
    static constexpr const char* CAMERA_NEAR_FADE = "_CameraNearFadeDistance";
    static constexpr const char* CAMERA_FAR_FADE = "_CameraFarFadeDistance";
    // A particle is a square, or an octagon where its material draws a disc.
    static constexpr size_t MOST_CORNERS = 8;

    bool IsDynamic() const override { return true; }
    // One shape per particle facing the camera, in world space, tinted by the particle's colour and
    // faded near the camera.
    bool BuildGeometry(const CameraView& view, Mesh& out) const override;
    // Room for the shapes of as many particles as the system reserved, in the first view's mesh.
    void ReserveGeometry() override;
    void ReserveViewGeometry(size_t view) override;
    Mat4 GeometryToWorld() const override { return Mat4::Identity(); }
    DefaultMaterialKind DefaultMaterial() const override { return DefaultMaterialKind::Particles; }
    Bounds WorldBounds() const override;

private:
    void ReserveShapes(size_t count) const;

    // Kept from frame to frame: the shapes are rebuilt for every view without allocating.
    mutable std::vector<Vec3> vertices;
    mutable std::vector<Color> colors;
    mutable std::vector<Vec2> uv;
    mutable std::vector<uint32_t> indices;
};

}  // namespace engine
