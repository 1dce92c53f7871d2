/*
 * Turns gathered points into a mesh and layer names into a ray-cast bit mask.
 */
#include "game/visuals/point_cloud.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace game_visuals {

// Empties the cloud: the vectors are moved into the mesh, then cleared because a moved-from vector
// has no promised contents.
std::shared_ptr<engine::Mesh> PointCloud::BuildMesh(const char* name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    (void)mesh->SetVertices(std::move(vertices));
    (void)mesh->SetIndices(std::move(indices), engine::MeshTopology::Points);
    (void)mesh->SetColors(std::move(colors));
    (void)mesh->SetNormals(std::move(normals));
    vertices.clear();
    indices.clear();
    colors.clear();
    normals.clear();
    return mesh;
}

uint32_t GroundMask(const std::vector<std::string>& layers, const std::string& owner) {
    if (layers.empty()) return engine::Physics::DefaultRaycastLayers();
    // If no name is known the mask stays 0; the default layers apply only to an empty list.
    uint32_t mask = 0;
    for (const std::string& name : layers) {
        const int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) {
            engine::Log::Error("'" + owner + "': groundLayers names no layer '" + name + "'");
            continue;
        }
        // Layers 8 and 10 give 256 + 1024 = 1280.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace game_visuals
