// The ring layout the trail and the tree share: four world points per ring, eight triangles
// joining a ring to the next, the mesh given its vertices relative to the owner.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace game_visuals {

inline constexpr int RING_POINTS = 4;

// The eight triangles between the ring starting at vertex `start` and the one after it. They face
// outward when a ring's points go around clockwise seen from the next ring: for a tube rising
// along +y, (-x, -z), (+x, -z), (+x, +z), (-x, +z).
void AppendSegment(std::vector<uint32_t>& triangles, uint32_t start);

// World vertices less `origin`, written into `scratch` and copied to the mesh (no allocation once
// `scratch` has grown to the tube's size).
void ExpressRelative(engine::Mesh& mesh, const std::vector<engine::Vec3>& world, engine::Vec3 origin,
                     std::vector<engine::Vec3>& scratch);

// A top-down projection: each vertex's world (x, z).
void SetTopDownUV(engine::Mesh& mesh, const std::vector<engine::Vec3>& world,
                  std::vector<engine::Vec2>& scratch);

// After a ring was appended to `world`: hands the mesh its vertices, the segment joining the ring
// before (starting at `start`), top-down texture coordinates and fresh normals.
struct TubeScratch {
    std::vector<engine::Vec3> relative;
    std::vector<engine::Vec2> uv;
};
void JoinNewestRing(engine::Mesh& mesh, const std::vector<engine::Vec3>& world, engine::Vec3 origin,
                    std::vector<uint32_t>& triangles, uint32_t start, TubeScratch& scratch);

}  // namespace game_visuals
