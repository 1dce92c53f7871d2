/*
 * Scatters points by casting rays straight down around the object and turns the hits into a point
 * mesh. Update only compares positions; Rebuild does the work, gathering hits in a PointCloud and
 * giving the finished mesh to the filter.
 */
#include "game/visuals/grass_point_cloud_renderer.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/visuals/point_cloud.h"

namespace {
// The engine's point equality.
bool SamePoint(engine::Vec3 a, engine::Vec3 b) {
    // Compares squared lengths, which saves a square root: points closer than 1e-5 units count as
    // the same.
    return (a - b).LengthSquared() < 1e-5f * 1e-5f;
}
}  // namespace

void GrassPointCloudRenderer::Update() {
    if (SamePoint(GetTransform().Position(), lastPosition)) return;
    Rebuild();
}

void GrassPointCloudRenderer::Rebuild() {
    const engine::Vec3 own = GetTransform().Position();
    // Reseeding on each build repeats the same draws, so the pattern around the object stays the
    // same wherever it moves.
    engine::Random::InitState(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    const uint32_t ground = game_visuals::GroundMask(groundLayers, Name());
    game_visuals::PointCloud cloud;
    for (int i = 0; i < grassNumber; ++i) {
        // A negative r lands on the opposite side of the circle. Distance, not area, is drawn
        // evenly, so points crowd towards the centre.
        const float r = engine::Random::Range(-radius, radius);
        const auto a = static_cast<float>(engine::Random::Range(0, 360));  // taken as radians
        const engine::Vec3 origin{own.x + r * std::cos(a), startHeight, own.z + r * std::sin(a)};
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, {0, -1, 0}, hit, engine::Physics::INFINITE_DISTANCE, ground))
            continue;
        cloud.Add({hit.point.x - own.x, hit.point.y + grassOffset, hit.point.z - own.z}, hit.normal);
        const float red = engine::Random::Range(0.0f, 1.0f);
        const float green = engine::Random::Range(0.0f, 1.0f);
        const float blue = engine::Random::Range(0.0f, 1.0f);
        cloud.colors.push_back({red, green, blue, 1});
    }
    mesh = cloud.BuildMesh("Grass cloud");
    if (filter) filter->SetMesh(mesh);
    lastPosition = own;
}
