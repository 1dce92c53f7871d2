/*
 * Blends a mesh's shape offsets into its vertices and normals on the CPU and caches the result.
 * Setting a mesh or a changed weight raises weightsVersion; SharedGeometry compares that, the mesh
 * id and the mesh version with those its cached copy was made from, and blends again only on a
 * mismatch. BakeMesh blends into the caller's mesh and leaves the cached copy alone, though both
 * use the same scratch lists.
 */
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
    // An unchanged weight leaves the version alone, so the blended copy stays current: 250 set
    // over 100 clamps to 100 and costs no new blend.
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
    BlendOnto(out);
}

void SkinnedMeshRenderer::BlendOnto(Mesh& out) const {
    blendVertices.assign(mesh->Vertices().begin(), mesh->Vertices().end());
    blendNormals.assign(mesh->Normals().begin(), mesh->Normals().end());
    // The counts can differ, since the weight list grows only to the highest index set and
    // outlives a change of mesh. With 5 shapes and 2 weights, the last three shapes count as 0.
    int shapes = std::min(mesh->BlendShapeCount(), static_cast<int>(blendShapeWeights.size()));
    for (int i = 0; i < shapes; ++i) {
        // Weights that came from data are clamped here as well as in the setter.
        float w = GetBlendShapeWeight(i) / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = mesh->GetBlendShape(i);
        // A weight of 50 adds half of each offset. Every shape needs an offset for each base
        // vertex.
        for (size_t v = 0; v < blendVertices.size(); ++v) blendVertices[v] += shape.deltaVertices[v] * w;
        if (shape.deltaNormals.empty() || blendNormals.empty()) continue;
        for (size_t v = 0; v < blendNormals.size(); ++v) blendNormals[v] += shape.deltaNormals[v] * w;
    }
    // Adding offsets changes a normal's length, so it is restored once, after all shapes are
    // summed.
    for (Vec3& n : blendNormals) n = n.Normalized();
    out.CopyVertices(blendVertices);
    out.CopyNormals(blendNormals);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!mesh) {
        out.Clear();
        return;
    }
    Blend(out);
}

void SkinnedMeshRenderer::ReserveGeometry() {
    if (!mesh) return;
    // Recording the base's id and version along with the copy lets the first weighted
    // SharedGeometry call take the cheaper BlendOnto path.
    blended = *mesh;
    blendVertices.reserve(mesh->VertexCount());
    blendNormals.reserve(mesh->Normals().size());
    blendedFromId = mesh->Id();
    blendedFromVersion = mesh->Version();
    // Not blended by the weights yet.
    blendedWeightsVersion = weightsVersion - 1;
}

const Mesh* SkinnedMeshRenderer::SharedGeometry() const {
    if (!mesh) return nullptr;
    bool anyWeight =
        std::any_of(blendShapeWeights.begin(), blendShapeWeights.end(), [](float w) { return w > 0.0f; });
    if (!anyWeight) return mesh.get();
    // A different mesh, or a new version of the same one, fails this test and is copied whole by
    // Blend.
    bool sameBase = blendedFromId == mesh->Id() && blendedFromVersion == mesh->Version();
    if (sameBase && blendedWeightsVersion == weightsVersion) return &blended;
    // When only the weights moved, the copy's other lists are still the base mesh's.
    if (sameBase) {
        BlendOnto(blended);
    } else {
        Blend(blended);
    }
    blendedFromId = mesh->Id();
    blendedFromVersion = mesh->Version();
    blendedWeightsVersion = weightsVersion;
    return &blended;
}

}  // namespace engine
