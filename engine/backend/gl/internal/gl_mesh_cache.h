// Meshes on the GPU, uploaded again only when a mesh's change counter moves.
#pragma once

#include "engine/backend/gl/gl_api.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/map_node_pool.h"
#include "engine/render/bounds.h"

namespace engine {

class Mesh;
struct ShaderInfo;

// The triangles of the shaped points that lie in `bounds` (the mesh's space, the points only).
struct GpuPointCell {
    Bounds bounds;
    GLsizei count = 0;
    size_t byteOffset = 0;  // into the index buffer
};

struct GpuSubMesh {
    GLenum mode = GL_TRIANGLES;
    GLsizei count = 0;
    size_t byteOffset = 0;  // into the index buffer
    // Shaped points: slices across the mesh's longest side, in index order, so a view that sees
    // only some of them draws those alone.
    std::vector<GpuPointCell> cells;
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
    int uploads = 0;
    const ShaderInfo* shape = nullptr;  // shaped copies: whose point shape they hold
    std::vector<GpuSubMesh> subMeshes;
};

// The per-instance attributes (model matrix, tint) read from the renderer's instance buffer; the
// renderer points them at each batch's slice, since GLES 3.0 has no base instance.
class GlMeshCache {
public:
    static constexpr GLuint INSTANCE_FIRST_ATTRIBUTE = 4;
    static constexpr GLuint INSTANCE_ATTRIBUTES = 5;  // four matrix columns and the tint

    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy of `mesh`, uploaded first when it is new or changed; `uploaded` tells which.
    GpuMesh& Get(const Mesh& mesh, uint64_t frame, bool& uploaded);
    // The GPU copy of `mesh` whose point sub-meshes are `shader`'s point shapes: each point's vertex
    // repeated once a corner, the shape's triangles over them; other sub-meshes are left empty.
    GpuMesh& GetShaped(const Mesh& mesh, const ShaderInfo& shader, uint64_t frame, bool& uploaded);
    // Frees meshes not drawn since `oldestFrame` (meshes freed on the CPU side never come back).
    void Prune(uint64_t oldestFrame);
    size_t Size() const { return meshes.size(); }

private:
    using Meshes = std::unordered_map<uint64_t, GpuMesh>;

    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void UploadShaped(const Mesh& mesh, const ShaderInfo& shader, GpuMesh& gpu);
    void Send(GpuMesh& gpu, const std::vector<std::byte>& vertexBytes, uint64_t version);
    static void Release(GpuMesh& gpu);

    Meshes meshes;  // by mesh id
    // Entries of pruned meshes, for meshes drawn for the first time (a pooled object's).
    MapNodePool<Meshes> spare;
    // Meshes drawn as point shapes, by mesh id: a few large static meshes (grass), no pool.
    Meshes shaped;
    std::vector<std::byte> vertices;  // interleaved, staged for the upload
    std::vector<std::byte> repeated;  // shaped meshes: the points' vertices once a corner
    std::vector<uint32_t> indices;
    std::vector<uint32_t> pointOrder;  // shaped meshes: the points, cell after cell
};

}  // namespace engine
