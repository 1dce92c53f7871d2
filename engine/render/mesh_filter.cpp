/*
 * Resolves which mesh a filter supplies: an assigned mesh wins, otherwise the built-in primitive
 * is looked up and cached. GetMesh replaces whichever applies with a private copy, and ownsMesh
 * makes later calls return that same copy.
 */
#include "engine/render/mesh_filter.h"

#include "engine/render/render_system.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::SharedMesh() const {
    if (mesh || primitive == PrimitiveType::None) return mesh;
    // The cached shape is compared too, so changing primitive fetches the new mesh.
    if (!primitiveMesh || primitiveMeshShape != primitive) {
        primitiveMesh = RenderSystem::Get().Primitive(primitive);
        primitiveMeshShape = primitive;
    }
    return primitiveMesh;
}

const Mesh* MeshFilter::DrawnMesh() const {
    if (mesh || primitive == PrimitiveType::None) return mesh.get();
    if (primitiveMesh && primitiveMeshShape == primitive) return primitiveMesh.get();
    return SharedMesh().get();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    ownsMesh = false;
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    if (mesh && ownsMesh) return mesh;
    std::shared_ptr<Mesh> source = SharedMesh();
    auto copy = source ? std::make_shared<Mesh>(*source) : std::make_shared<Mesh>();
    copy->name = (source ? source->name : std::string("Mesh")) + " (Instance)";
    copy->SetResourcePath("");
    mesh = copy;
    ownsMesh = true;
    return copy;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    // Null owns nothing, so the next GetMesh copies the primitive or makes an empty mesh.
    ownsMesh = mesh != nullptr;
}

}  // namespace engine
