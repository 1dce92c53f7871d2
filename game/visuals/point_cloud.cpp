#include "game/visuals/point_cloud.h"

namespace game_visuals {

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

}  // namespace game_visuals
