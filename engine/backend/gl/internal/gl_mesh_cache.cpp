/*
 * Keeps a GPU copy of each mesh it is asked for, by mesh id, and sends it again when the version
 * differs. Get and GetShaped look an entry up, stamp it with the frame and, if it is stale, go
 * through Upload or UploadShaped. Both paths interleave the vertices, fill the shared `indices`
 * list and the entry's sub-mesh ranges, and end in Send, which owns the GL calls for an upload.
 * The staging lists are shared, so one mesh must be sent before the next is staged. Prune releases
 * entries by their frame stamp; plain entries go back to a pool, shaped ones are erased.
 */
#include "engine/backend/gl/internal/gl_mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/backend/gl/internal/vertex_layout.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_library.h"

namespace engine {

namespace {

// Every attribute is always present so one vertex layout serves every program; lists a mesh
// lacks get neutral values (no normal reads as unlit-bright, white, uv 0).
struct Vertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

// Clamping comes before scaling, so a bright 1.2 becomes 255 instead of wrapping round; 0.5 gives
// 127.5, which rounds to 128.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Staging lists grow by doubling: small meshes uploaded between the frames of one that grows
// (a filling particle system) would otherwise make each growth an exact fit.
template <class T>
void MakeRoom(std::vector<T>& list, size_t count) {
    // With room for 100, a request for 101 reserves 200, while one for 500 reserves exactly 500.
    if (list.capacity() < count) list.reserve(std::max(count, 2 * list.capacity()));
}

// Replaces what `bytes` held. The position list sets the vertex count: a shorter normal, colour or
// uv list leaves the neutral values on the remaining vertices, and entries past the last position
// are ignored.
void Interleave(const Mesh& mesh, std::vector<std::byte>& bytes) {
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& colors = mesh.Colors();
    const auto& uv = mesh.UV();
    MakeRoom(bytes, positions.size() * sizeof(Vertex));
    bytes.resize(positions.size() * sizeof(Vertex));
    for (size_t i = 0; i < positions.size(); ++i) {
        Vertex v = {
            {positions[i].x, positions[i].y, positions[i].z}, {0, 0, 0}, {255, 255, 255, 255}, {0, 0}};
        if (i < normals.size()) {
            v.normal[0] = normals[i].x;
            v.normal[1] = normals[i].y;
            v.normal[2] = normals[i].z;
        }
        if (i < colors.size()) {
            const Color& c = colors[i];
            v.color[0] = ToByte(c.r);
            v.color[1] = ToByte(c.g);
            v.color[2] = ToByte(c.b);
            v.color[3] = ToByte(c.a);
        }
        if (i < uv.size()) {
            v.uv[0] = uv[i].x;
            v.uv[1] = uv[i].y;
        }
        std::memcpy(bytes.data() + i * sizeof(Vertex), &v, sizeof(Vertex));
    }
}

GLenum ModeOf(MeshTopology topology) {
    switch (topology) {
        case MeshTopology::Lines:
            return GL_LINES;
        case MeshTopology::Points:
            return GL_POINTS;
        case MeshTopology::Triangles:
            break;
    }
    return GL_TRIANGLES;
}

// Writes into the vertex array that is bound, reading from the bound GL_ARRAY_BUFFER, so Send
// binds both first. Colour bytes are normalised: 255 reaches the shader as 1.0. The instance
// attributes, locations 4 to 8, are enabled here without a source, so they must be pointed at a
// buffer before a draw.
void DescribeVertex() {
    DescribeAttributes({{0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                        {1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal)},
                        {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)},
                        {3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)}},
                       sizeof(Vertex));
    for (GLuint a = 0; a < GlMeshCache::INSTANCE_ATTRIBUTES; ++a) {
        glEnableVertexAttribArray(GlMeshCache::INSTANCE_FIRST_ATTRIBUTE + a);
        // A divisor of 1 advances the attribute once an instance instead of once a vertex.
        glVertexAttribDivisor(GlMeshCache::INSTANCE_FIRST_ATTRIBUTE + a, 1);
    }
}

}  // namespace

// Room made before any level runs: meshes first drawn mid-level (pooled objects', dynamic
// renderers') then take entries that exist.
constexpr size_t MESHES_WITH_ROOM = 1024;
constexpr size_t SPARE_ENTRIES = 64;
constexpr size_t SUB_MESHES_WITH_ROOM = 4;
// Staging room for the quads of 2,048 particles, so a mesh first sent mid-level that is larger
// than the level's own (a filling effect) finds it.
constexpr size_t STAGED_VERTICES = 8192;
// A quad takes four vertices and six indices: 2,048 x 4 = 8,192 and 2,048 x 6 = 12,288.
constexpr size_t STAGED_INDICES = 12288;

GlMeshCache::GlMeshCache() {
    meshes.reserve(MESHES_WITH_ROOM);
    vertices.reserve(STAGED_VERTICES * sizeof(Vertex));
    indices.reserve(STAGED_INDICES);
    spare.Prefill(meshes, SPARE_ENTRIES, MapNodePool<Meshes>::LargestKey,
                  [](GpuMesh& gpu) { gpu.subMeshes.reserve(SUB_MESHES_WITH_ROOM); });
}

GlMeshCache::~GlMeshCache() {
    for (auto& [id, gpu] : meshes) Release(gpu);
    for (auto& [id, gpu] : shaped) Release(gpu);
}

// Also works on an entry that was never sent, since GL ignores the name 0 in its delete calls.
void GlMeshCache::Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    // The sub-mesh list keeps its room for the entry's next mesh.
    std::vector<GpuSubMesh> subMeshes = std::move(gpu.subMeshes);
    subMeshes.clear();
    // The reset matters for reuse: a zero `vao` makes the next Get upload whatever the version
    // says, and zero `uploads` gives the next mesh the static hint again.
    gpu = {};
    gpu.subMeshes = std::move(subMeshes);
}

// Takes the vertices as an argument but the indices from the member list, so both must have been
// staged from the same mesh just before.
void GlMeshCache::Send(GpuMesh& gpu, const std::vector<std::byte>& vertexBytes, uint64_t version) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        // The index buffer binding is stored in the vertex array, so this has to follow
        // glBindVertexArray.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        DescribeVertex();
    } else {
        glBindVertexArray(gpu.vao);
    }
    // A mesh that changes once tends to change every frame (trails, particles, blends).
    GLenum usage = gpu.uploads > 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // Replaces the whole store, so the mesh may grow or shrink between versions, and draws already
    // issued keep the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes.size()), vertexBytes.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), usage);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    gpu.version = version;
    ++gpu.uploads;
}

void GlMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // Staged in buffers the cache keeps, so a mesh re-sent every frame allocates nothing.
    Interleave(mesh, vertices);
    indices.clear();
    gpu.subMeshes.clear();
    size_t indexCount = 0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) indexCount += mesh.GetIndices(s).size();
    MakeRoom(indices, indexCount);
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& list = mesh.GetIndices(s);
        // The offset is taken before the indices are appended: sub-meshes of 6 and 3 indices start
        // at bytes 0 and 24.
        gpu.subMeshes.push_back({ModeOf(mesh.GetTopology(s)),
                                 static_cast<GLsizei>(list.size()),
                                 indices.size() * sizeof(uint32_t),
                                 {}});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    Send(gpu, vertices, mesh.Version());
}

namespace {

float Along(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Sorts `points` into `order` by slices across their longest side, about 512 points a slice, each
// slice's points in their own order; `cells` gets each slice's bounds and point count.
void SortIntoCells(const std::vector<Vec3>& positions, const std::vector<uint32_t>& points,
                   std::vector<uint32_t>& order, std::vector<GpuPointCell>& cells) {
    constexpr size_t POINTS_PER_CELL = 512, MAX_CELLS = 64;
    // Starts from a real point, so `points` must not be empty; UploadShaped checks that.
    Bounds all(positions[points[0]], {});
    for (uint32_t p : points) all.Encapsulate(positions[p]);
    const Vec3 size = all.Size();
    // Ties go to the earlier axis: a size of (4, 4, 2) is sliced along x.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const float from = Along(all.Min(), axis), length = Along(size, axis);
    // 1,000 points make one slice, 5,000 make 9, and 100,000 would make 195 but stop at 64.
    const size_t count = std::clamp<size_t>(points.size() / POINTS_PER_CELL, 1, MAX_CELLS);
    auto cellOf = [&](uint32_t p) {
        const float along = (Along(positions[p], axis) - from) / length * static_cast<float>(count);
        // The point at the far end lands on `count` itself, hence the min: with 4 slices over a
        // length of 8, offset 3 falls in slice 1 and offset 8 in slice 3. When all points coincide
        // the length is 0 and the quotient must not be used.
        return length > 0 ? std::min(static_cast<size_t>(along), count - 1) : 0;
    };
    cells.assign(count, {});
    for (uint32_t p : points) ++cells[cellOf(p)].count;
    std::vector<size_t> next(count, 0);
    // A counting sort: counts of 3, 0 and 2 give the starts 0, 3 and 3. The second pass advances
    // each start as it places points, which keeps their order within a slice.
    for (size_t i = 1; i < count; ++i) next[i] = next[i - 1] + static_cast<size_t>(cells[i - 1].count);
    order.resize(points.size());
    for (uint32_t p : points) order[next[cellOf(p)]++] = p;
    auto point = order.begin();
    for (GpuPointCell& cell : cells) {
        // An empty slice has no point to start from and keeps its default bounds with a count of
        // 0.
        if (cell.count > 0) cell.bounds = Bounds(positions[*point], {});
        for (GLsizei n = 0; n < cell.count; ++n, ++point) cell.bounds.Encapsulate(positions[*point]);
    }
}

}  // namespace

void GlMeshCache::UploadShaped(const Mesh& mesh, const ShaderInfo& shader, GpuMesh& gpu) {
    Interleave(mesh, vertices);
    const auto corners = static_cast<size_t>(shader.pointCorners);
    repeated.clear();
    indices.clear();
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const size_t first = indices.size();
        std::vector<GpuPointCell> cells;
        const std::vector<uint32_t>& points = mesh.GetIndices(s);
        if (mesh.GetTopology(s) == MeshTopology::Points && !points.empty()) {
            SortIntoCells(mesh.Vertices(), points, pointOrder, cells);
            auto point = pointOrder.begin();
            for (GpuPointCell& cell : cells) {
                cell.byteOffset = indices.size() * sizeof(uint32_t);
                for (GLsizei n = 0; n < cell.count; ++n, ++point) {
                    // The number of the point's first copy: with four corners the third point
                    // starts at 8, and a shape triangle 0, 2, 3 becomes 8, 10, 11.
                    const auto base = static_cast<uint32_t>(repeated.size() / sizeof(Vertex));
                    const std::byte* vertex = vertices.data() + static_cast<size_t>(*point) * sizeof(Vertex);
                    for (size_t c = 0; c < corners; ++c)
                        repeated.insert(repeated.end(), vertex, vertex + sizeof(Vertex));
                    for (uint8_t corner : shader.pointTriangles) indices.push_back(base + corner);
                }
                // The count turns from points into indices here, after the loop that still needs
                // points: 512 points of a six-index shape become 3,072.
                cell.count *= static_cast<GLsizei>(shader.pointTriangles.size());
            }
        }
        // Pushed even when nothing was added, so sub-mesh numbers stay the same as the mesh's. The
        // slices lie back to back, so this one range covers them all.
        gpu.subMeshes.push_back({GL_TRIANGLES, static_cast<GLsizei>(indices.size() - first),
                                 first * sizeof(uint32_t), std::move(cells)});
    }
    gpu.shape = &shader;
    Send(gpu, repeated, mesh.Version());
}

GpuMesh& GlMeshCache::Get(const Mesh& mesh, uint64_t frame, bool& uploaded) {
    auto known = meshes.find(mesh.Id());
    // A reused entry was released when it was pruned.
    GpuMesh& gpu = known != meshes.end() ? known->second : spare.Insert(meshes, mesh.Id())->second;
    gpu.lastFrame = frame;
    // The `vao` test catches a fresh entry, whose version of 0 could equal the mesh's own.
    uploaded = !gpu.vao || gpu.version != mesh.Version();
    if (uploaded) Upload(mesh, gpu);
    return gpu;
}

GpuMesh& GlMeshCache::GetShaped(const Mesh& mesh, const ShaderInfo& shader, uint64_t frame, bool& uploaded) {
    // A mesh has one shaped entry, so asking with a different ShaderInfo object rebuilds it in
    // place. Shapes are compared by address, not by content.
    GpuMesh& gpu = shaped[mesh.Id()];
    gpu.lastFrame = frame;
    uploaded = !gpu.vao || gpu.version != mesh.Version() || gpu.shape != &shader;
    if (uploaded) UploadShaped(mesh, shader, gpu);
    return gpu;
}

void GlMeshCache::Prune(uint64_t oldestFrame) {
    for (auto it = shaped.begin(); it != shaped.end();) {
        // The limit is inclusive: with `oldestFrame` 100, a mesh last asked for in frame 100 stays
        // and one from 99 goes.
        if (it->second.lastFrame >= oldestFrame) {
            ++it;
            continue;
        }
        Release(it->second);
        it = shaped.erase(it);
    }
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.lastFrame >= oldestFrame) {
            ++it;
            continue;
        }
        // Must come before the entry goes to the pool, because Get relies on a reused entry having
        // no GL objects.
        Release(it->second);
        it = spare.Erase(meshes, it);
    }
}

}  // namespace engine
