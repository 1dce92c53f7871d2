// A renderer whose mesh changes shape through blend-shape weights (the tank's fill level).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Weights run from 0 (the base shape) to 100 (the full target) and are clamped to that range.
// The drawn vertices are base + sum(weight / 100 x offsets); they are blended on the CPU when the
// geometry is asked for after a change. There are no bones: models here are built from primitives.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);

    // An index outside the mesh's shapes is logged and ignored (Get returns 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    // The shape with that name, or a logged error when the mesh has none of that name.
    void SetBlendShapeWeight(std::string_view shapeName, float weight);

    // Writes the blended mesh into `out` (a snapshot, as a copy of the base with moved vertices).
    void BakeMesh(Mesh& out) const;
    // The base mesh while every weight is 0, otherwise the blended one.
    const Mesh* SharedGeometry() const override;
    // Makes the blended copy now, so the first weight set mid-level only moves vertices.
    void ReserveGeometry() override;

private:
    friend class RenderReflection;  // reads and writes the private fields from data

    bool CheckIndex(int index) const;
    void Blend(Mesh& out) const;
    // Moves the vertices and normals of `out`, a copy of the base mesh, by the weights.
    void BlendOnto(Mesh& out) const;

    std::shared_ptr<Mesh> mesh;
    std::vector<float> blendShapeWeights;
    // The blended copy and what it was made from.
    mutable Mesh blended;
    mutable uint64_t blendedFromVersion = 0;
    mutable uint64_t blendedFromId = 0;
    mutable uint64_t blendedWeightsVersion = 0;
    // Kept from blend to blend, so animated weights allocate nothing.
    mutable std::vector<Vec3> blendVertices;
    mutable std::vector<Vec3> blendNormals;
    uint64_t weightsVersion = 1;
};

}  // namespace engine
