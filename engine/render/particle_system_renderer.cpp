#include "engine/render/particle_system_renderer.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"
#include "engine/render/shader_library.h"

namespace engine {

namespace {

// A particle faces the camera, so all of it lies at its centre's depth: one nearer than `near` is not
// drawn, and one between `near` and `far` is faded in by how far along it is.
struct CameraFade {
    float near = 0;
    float far = 0;

    float At(float depth) const {
        if (depth < near) return 0;
        if (far <= near) return 1;
        return std::min(1.0f, (depth - near) / (far - near));
    }
};

CameraFade FadeOf(const Material& material) {
    return {material.GetFloat(ParticleSystemRenderer::CAMERA_NEAR_FADE),
            material.GetFloat(ParticleSystemRenderer::CAMERA_FAR_FADE)};
}

// Corners in units of half the particle's size, clockwise as the camera sees them. A disc needs
// only the octagon around it: a sixth fewer pixels than the square.
constexpr float CUT = 0.41421356f;  // tan(22.5 degrees)
constexpr Vec2 SQUARE[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
constexpr Vec2 OCTAGON[] = {{-1, -CUT}, {-1, CUT}, {-CUT, 1}, {CUT, 1},
                            {1, CUT},   {1, -CUT}, {CUT, -1}, {-CUT, -1}};
static_assert(std::size(OCTAGON) == ParticleSystemRenderer::MOST_CORNERS);

std::span<const Vec2> ShapeOf(const Material& material) {
    const ShaderInfo* shader = material.Shader();
    if (shader && shader->DrawsDisc(material)) return OCTAGON;
    return SQUARE;
}

}  // namespace

bool ParticleSystemRenderer::BuildGeometry(const CameraView& view, Mesh& out) const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) return false;
    const size_t n = system->Particles().size();
    vertices.clear();
    colors.clear();
    uv.clear();
    indices.clear();
    // As many as the system has room for, so a system that fills up grows these once.
    ReserveShapes(std::max(n, system->Particles().capacity()));
    out.Reserve(vertices.capacity(), indices.capacity());
    const Material* material = DrawMaterial(0);
    const std::span<const Vec2> corners = ShapeOf(*material);
    const Mat4 toWorld = system->SimulationToWorld();
    const CameraFade fade = FadeOf(*material);
    for (const Particle& p : system->Particles()) {
        Vec3 centre = toWorld.MultiplyPoint(p.position);
        Color c = system->ParticleColor(p);
        c.a *= fade.At(Vec3::Dot(centre - view.position, view.forward));
        if (c.a <= 0) continue;
        float half = system->ParticleSize(p) * 0.5f;
        Vec3 r = view.right * half, u = view.up * half;
        auto first = static_cast<uint32_t>(vertices.size());
        for (Vec2 k : corners) {
            vertices.push_back(centre + r * k.x + u * k.y);
            colors.push_back(c);
            uv.push_back({0.5f + 0.5f * k.x, 0.5f + 0.5f * k.y});
        }
        // A fan from the first corner.
        for (uint32_t k = 2; k < corners.size(); ++k)
            indices.insert(indices.end(), {first, first + k - 1, first + k});
    }
    if (indices.empty()) return false;
    out.name = "Particles";
    return out.CopyVertices(vertices) && out.CopyColors(colors) && out.CopyUV(uv) &&
           out.CopyTriangles(indices);
}

void ParticleSystemRenderer::ReserveShapes(size_t count) const {
    vertices.reserve(count * MOST_CORNERS);
    colors.reserve(count * MOST_CORNERS);
    uv.reserve(count * MOST_CORNERS);
    indices.reserve(count * (MOST_CORNERS - 2) * 3);
}

void ParticleSystemRenderer::ReserveGeometry() {
    ReserveViewGeometry(0);
}

void ParticleSystemRenderer::ReserveViewGeometry(size_t view) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system) return;
    ReserveShapes(system->Particles().capacity());
    ViewGeometry(view).Reserve(vertices.capacity(), indices.capacity());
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
