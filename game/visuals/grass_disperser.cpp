/*
 * Builds one point mesh from ray hits: each patch casts its rays from random places around its
 * origin, and the hits gather in a single cloud.
 */
#include "game/visuals/grass_disperser.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/visuals/point_cloud.h"

void GrassDisperser::Start() {
    FillTerrain();
}

void GrassDisperser::FillTerrain() {
    game_visuals::PointCloud cloud;
    const engine::Vec3 down = GetTransform().Up() * -1.0f;
    const uint32_t ground = game_visuals::GroundMask(groundLayers, Name());
    for (const GrassPatch& patch : grass) {
        for (int i = 0; i < patch.Number; ++i) {
            const float r = engine::Random::Range(0.0f, patch.Radius);
            const float a = engine::Random::Range(0.0f, 360.0f);  // taken as radians, as it always was
            const engine::Vec3 origin = patch.Origin + engine::Vec3{r * std::cos(a), 0, r * std::sin(a)};
            engine::RaycastHit hit;
            // A ray that misses is not retried, so a patch may yield fewer points than its Number.
            if (!engine::Physics::Raycast(origin, down, hit, engine::Physics::INFINITE_DISTANCE, ground))
                continue;
            // The height offset is added along world Y, even on a slope.
            cloud.Add(hit.point + engine::Vec3{0, HeightOffset, 0}, hit.normal);
        }
    }
    mesh = cloud.BuildMesh("Grass");
    // The mesh is built and kept even when no filter is set.
    if (filter) filter->SetMesh(mesh);
}
