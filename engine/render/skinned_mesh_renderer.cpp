#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    ++weightsVersion;
}

bool SkinnedMeshRenderer::CheckIndex(int index) const {
    int count = mesh ? mesh->BlendShapeCount() : 0;
    if (index >= 0 && index < count) return true;
    Log::Error("SkinnedMeshRenderer on '" + GetSceneObject().Path() + "': blend shape " +
               std::to_string(index) + " does not exist (the mesh has " + std::to_string(count) + ")");
    return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!CheckIndex(index)) return;
    auto slot = static_cast<size_t>(index);
    if (blendShapeWeights.size() <= slot) blendShapeWeights.resize(slot + 1, 0.0f);
    float clamped = std::clamp(weight, 0.0f, 100.0f);
    if (blendShapeWeights[slot] == clamped) return;
    blendShapeWeights[slot] = clamped;
    ++weightsVersion;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0.0f;
    return std::clamp(blendShapeWeights[static_cast<size_t>(index)], 0.0f, 100.0f);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(std::string_view shapeName, float weight) {
    int index = mesh ? mesh->GetBlendShapeIndex(shapeName) : -1;
    if (index < 0) {
        Log::Error("SkinnedMeshRenderer on '" + GetSceneObject().Path() + "': no blend shape named '" +
                   std::string(shapeName) + "'");
        return;
    }
    SetBlendShapeWeight(index, weight);
}

void SkinnedMeshRenderer::Blend(Mesh& out) const {
    out = *mesh;
    std::vector<Vec3> vertices = mesh->Vertices();
    std::vector<Vec3> normals = mesh->Normals();
    int shapes = std::min(mesh->BlendShapeCount(), static_cast<int>(blendShapeWeights.size()));
    for (int i = 0; i < shapes; ++i) {
        // Weights that came from data are clamped here as well as in the setter.
        float w = GetBlendShapeWeight(i) / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = mesh->GetBlendShape(i);
        for (size_t v = 0; v < vertices.size(); ++v) vertices[v] += shape.deltaVertices[v] * w;
        if (shape.deltaNormals.empty() || normals.empty()) continue;
        for (size_t v = 0; v < normals.size(); ++v) normals[v] += shape.deltaNormals[v] * w;
    }
    for (Vec3& n : normals) n = n.Normalized();
    out.SetVertices(std::move(vertices));
    out.SetNormals(std::move(normals));
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!mesh) {
        out.Clear();
        return;
    }
    Blend(out);
}

const Mesh* SkinnedMeshRenderer::SharedGeometry() const {
    if (!mesh) return nullptr;
    bool anyWeight =
        std::any_of(blendShapeWeights.begin(), blendShapeWeights.end(), [](float w) { return w > 0.0f; });
    if (!anyWeight) return mesh.get();
    bool fresh = blendedFromId == mesh->Id() && blendedFromVersion == mesh->Version() &&
                 blendedWeightsVersion == weightsVersion;
    if (!fresh) {
        Blend(blended);
        blendedFromId = mesh->Id();
        blendedFromVersion = mesh->Version();
        blendedWeightsVersion = weightsVersion;
    }
    return &blended;
}

}  // namespace engine
