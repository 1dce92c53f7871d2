// Turns a render list into instanced draw calls: the CPU half of drawing a view, kept free of GL
// so that the benchmark and the tests can run it without a device.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/gl/frame_stats.h"
#include "engine/backend/gl/material_batch_keys.h"
#include "engine/core/group_sorter.h"
#include "engine/core/math.h"

namespace engine {

class Material;
class Mesh;
class RenderList;
class Texture;

// Per-instance data as the vertex shader reads it: the model matrix (column-major) and the
// material's main colour.
struct InstanceData {
    float model[16];
    Color tint;
};

// One GL draw call: `instanceCount` copies of a sub-mesh with one material state.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;    // of the first instance; the others differ only in tint
    const Texture* mainTexture = nullptr;  // overrides the material's main texture when set
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    bool transparent = false;
};

// Opaque draws are regrouped by queue, material key, mesh and texture so that equal ones become
// one instanced call; transparent draws keep the list's back-to-front order and only neighbours
// that are equal merge, so blending stays correct.
class DrawBatcher {
public:
    void Build(const RenderList& list);

    const std::vector<DrawBatch>& Batches() const { return batches; }
    const std::vector<InstanceData>& Instances() const { return instances; }
    // Draw calls, triangles and instances of the last Build.
    const FrameStats& Stats() const { return stats; }

private:
    struct Pending {
        uint32_t queue = 0;
        uint32_t key = 0;
        uint64_t meshId = 0;
        uint64_t textureId = 0;
        int subMesh = 0;
        uint32_t item = 0;  // index into the list's opaque or transparent draws
    };
    void Collect(const RenderList& list, bool transparent);
    void Emit(const RenderList& list, bool transparent);
    static bool SameBatch(const Pending& a, const Pending& b);

    using PendingOrder = GroupSorter<Pending, 4>;

    MaterialBatchKeys keys;
    uint64_t frame = 0;
    std::vector<Pending> pending;
    PendingOrder pendingOrder;
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    FrameStats stats;
};

}  // namespace engine
