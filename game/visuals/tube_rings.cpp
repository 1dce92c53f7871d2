/*
 * Builds the geometry shared by the tubes. JoinNewestRing runs the other helpers in turn over the
 * caller's full vertex and triangle lists, so the mesh receives complete arrays each time.
 */
#include "game/visuals/tube_rings.h"

namespace game_visuals {

// Vertices s to s + 3 are one ring and s + 4 to s + 7 the next, so both must exist. With s = 4 the
// first triangle is 4, 11, 8.
void AppendSegment(std::vector<uint32_t>& triangles, uint32_t s) {
    // Four faces of two triangles each; every face winds to face outward (the face between points 0
    // and 3 was once wound inward, which hid it from outside).
    const uint32_t pattern[24] = {s,     s + 7, s + 4, s + 7, s,     s + 3, s + 7, s + 3,
                                  s + 2, s + 2, s + 6, s + 7, s + 6, s + 2, s + 1, s + 1,
                                  s + 5, s + 6, s + 5, s + 1, s,     s,     s + 4, s + 5};
    triangles.insert(triangles.end(), std::begin(pattern), std::end(pattern));
}

void ExpressRelative(engine::Mesh& mesh, const std::vector<engine::Vec3>& world, engine::Vec3 origin,
                     std::vector<engine::Vec3>& scratch) {
    scratch.resize(world.size());
    for (size_t i = 0; i < world.size(); ++i) scratch[i] = world[i] - origin;
    (void)mesh.CopyVertices(scratch);
}

void SetTopDownUV(engine::Mesh& mesh, const std::vector<engine::Vec3>& world,
                  std::vector<engine::Vec2>& scratch) {
    scratch.resize(world.size());
    for (size_t i = 0; i < world.size(); ++i) scratch[i] = {world[i].x, world[i].z};
    (void)mesh.CopyUV(scratch);
}

void JoinNewestRing(engine::Mesh& mesh, const std::vector<engine::Vec3>& world, engine::Vec3 origin,
                    std::vector<uint32_t>& triangles, uint32_t start, TubeScratch& scratch) {
    // Vertices go in first, since the new triangles refer to them; the normals come last, since
    // they are computed from both.
    ExpressRelative(mesh, world, origin, scratch.relative);
    AppendSegment(triangles, start);
    (void)mesh.CopyTriangles(triangles);
    SetTopDownUV(mesh, world, scratch.uv);
    mesh.RecalculateNormals();
}

}  // namespace game_visuals
