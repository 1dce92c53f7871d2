#include "engine/render/particle_system_renderer.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"

namespace engine {

bool ParticleSystemRenderer::BuildGeometry(const CameraView& view, Mesh& out) const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) return false;
    const size_t n = system->Particles().size();
    vertices.clear();
    colors.clear();
    uv.clear();
    indices.clear();
    // As many as the system has room for, so a system that fills up grows these once.
    ReserveQuads(std::max(n, system->Particles().capacity()));
    out.Reserve(vertices.capacity(), indices.capacity());
    const Mat4 toWorld = system->SimulationToWorld();
    for (const Particle& p : system->Particles()) {
        Vec3 centre = toWorld.MultiplyPoint(p.position);
        float half = system->ParticleSize(p) * 0.5f;
        Vec3 r = view.right * half, u = view.up * half;
        auto first = static_cast<uint32_t>(vertices.size());
        // Bottom-left, top-left, top-right, bottom-right: clockwise as the camera sees it.
        vertices.insert(vertices.end(), {centre - r - u, centre - r + u, centre + r + u, centre + r - u});
        Color c = system->ParticleColor(p);
        colors.insert(colors.end(), {c, c, c, c});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    out.name = "Particles";
    return out.CopyVertices(vertices) && out.CopyColors(colors) && out.CopyUV(uv) &&
           out.CopyTriangles(indices);
}

void ParticleSystemRenderer::ReserveQuads(size_t count) const {
    vertices.reserve(count * 4);
    colors.reserve(count * 4);
    uv.reserve(count * 4);
    indices.reserve(count * 6);
}

void ParticleSystemRenderer::ReserveGeometry() {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system) return;
    ReserveQuads(system->Particles().capacity());
    ViewGeometry(0).Reserve(vertices.capacity(), indices.capacity());
}

Bounds ParticleSystemRenderer::WorldBounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) return Bounds(GetTransform().Position(), Vec3{});
    const auto& particles = system->Particles();
    const Mat4 toWorld = system->SimulationToWorld();
    Vec3 first = toWorld.MultiplyPoint(particles.front().position);
    Bounds b = Bounds::FromMinMax(first, first);
    float largest = 0;
    for (const Particle& p : particles) {
        b.Encapsulate(toWorld.MultiplyPoint(p.position));
        largest = std::max(largest, system->ParticleSize(p));
    }
    b.Expand(largest);
    return b;
}

}  // namespace engine
