// Geometry as plain CPU lists: what a GPU backend uploads, and what tools and game code build.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/change_stamp.h"

namespace engine {

enum class MeshTopology { Triangles, Lines, Points };

// A named target shape: per-vertex offsets added in proportion to the weight (100 = full).
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaVertices;
    std::vector<Vec3> deltaNormals;  // empty, or one per vertex
};

// Vertices with optional per-vertex normals, colours and texture coordinates, and one index list
// per sub-mesh (each drawn with the material of the same slot). Front faces wind clockwise seen
// from the front, so a triangle (a, b, c) faces along Cross(b - a, c - a).
//
// Setters check what they are given: a list of the wrong length or an index past the vertices is
// refused with a logged error and the mesh keeps what it had. Set the vertices before the indices
// that use them (or Clear() first when the mesh shrinks).
class Mesh : public Asset {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;

    // Identity and change counter for GPU uploads; every setter bumps the version.
    [[nodiscard]] uint64_t Id() const noexcept { return stamp.Id(); }
    [[nodiscard]] uint64_t Version() const noexcept { return stamp.Version(); }

    // Drops every list, sub-mesh and blend shape.
    void Clear();

    // A new vertex count resizes normals, colours and texture coordinates that are present, drops
    // blend shapes of the old count, and recomputes the bounds.
    bool SetVertices(std::vector<Vec3> vertices);
    bool SetNormals(std::vector<Vec3> normals);
    bool SetColors(std::vector<Color> colors);
    bool SetUV(std::vector<Vec2> uv);
    // The same, copied into the storage the mesh already has, so a mesh rebuilt every step at a
    // steady size allocates nothing.
    bool CopyVertices(std::span<const Vec3> list);
    bool CopyNormals(std::span<const Vec3> list);
    bool CopyUV(std::span<const Vec2> list);
    bool CopyColors(std::span<const Color> list);
    const std::vector<Vec3>& Vertices() const { return vertices; }
    const std::vector<Vec3>& Normals() const { return normals; }
    const std::vector<Color>& Colors() const { return colors; }
    const std::vector<Vec2>& UV() const { return uv; }
    size_t VertexCount() const { return vertices.size(); }

    bool SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    bool SetIndices(std::vector<uint32_t> indices, MeshTopology topology, int subMesh = 0);
    bool CopyTriangles(std::span<const uint32_t> indices, int subMesh = 0);
    // Room for this many vertices (with normals, colours and texture coordinates) and indices, so a mesh
    // that grows to a known bound allocates once.
    void Reserve(size_t vertexCount, size_t indexCount, int subMesh = 0);
    const std::vector<uint32_t>& GetIndices(int subMesh = 0) const;
    MeshTopology GetTopology(int subMesh = 0) const;
    int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    void SetSubMeshCount(int count);
    // Triangles of every sub-mesh with triangle topology.
    size_t TriangleCount() const;
    size_t TriangleCount(int subMesh) const;

    // Renumbers the vertices in the order the indices first use them and drops vertices no index
    // uses, so the GPU reads them front to back. The drawn shape does not change.
    void Optimize();

    // Smooth normals per vertex from the triangles that use it, weighted by their area.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& value);

    // Refused (false, logged) when the lists do not match the vertex count or the name is taken.
    bool AddBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices,
                       std::vector<Vec3> deltaNormals = {});
    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // -1 when no shape has that name.
    int GetBlendShapeIndex(std::string_view shapeName) const;
    const BlendShape& GetBlendShape(int index) const { return blendShapes.at(static_cast<size_t>(index)); }
    void ClearBlendShapes();

private:
    struct SubMesh {
        std::vector<uint32_t> indices;
        MeshTopology topology = MeshTopology::Triangles;
        uint32_t maxIndex = 0;
    };

    bool Refuse(const std::string& what) const;
    template <class T>
    bool SetAttribute(std::vector<T>& target, std::vector<T> list, const char* what);
    template <class T>
    bool CopyAttribute(std::vector<T>& target, std::span<const T> list, const char* what);
    bool CheckVertexCount(size_t count) const;
    bool CheckIndices(std::span<const uint32_t> indices, MeshTopology topology, int subMesh,
                      uint32_t& maxIndex) const;
    void ResizeAttributes(size_t count);
    uint32_t HighestIndexUsed() const;

    ChangeStamp stamp;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<SubMesh> subMeshes;
    std::vector<BlendShape> blendShapes;
    Bounds bounds;
};

}  // namespace engine
