/*
 * Holds a mesh's vertex data, sub-mesh indices and blend shapes, and refuses changes that would
 * make their sizes disagree. Vertices come first: attributes, indices and blend shapes are checked
 * against the current vertex count, and a new vertex list against the highest index in use. A
 * refused call logs an error, returns false and leaves the mesh as it was, while an accepted
 * change touches the stamp. Set calls take over a vector; Copy calls assign into the storage
 * already held.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
// Lets GetIndices return a reference that stays valid even for a sub-mesh that does not exist.
const std::vector<uint32_t> NO_INDICES;

// An empty list means the mesh lacks that attribute, so it must stay empty and not be filled with
// defaults.
template <class T>
void ResizeIfPresent(std::vector<T>& list, size_t count, T fill) {
    if (!list.empty()) list.resize(count, fill);
}
}  // namespace

// Starts with one sub-mesh, so indices can be set on sub-mesh 0 without calling SetSubMeshCount.
Mesh::Mesh() : subMeshes(1) {
}

Mesh::Mesh(const Mesh& other)
    : Asset(other),
      name(other.name),
      stamp(other.stamp),
      vertices(other.vertices),
      normals(other.normals),
      colors(other.colors),
      uv(other.uv),
      subMeshes(other.subMeshes),
      blendShapes(other.blendShapes),
      bounds(other.bounds) {
}

// Unlike the copy constructor, which copies the stamp, assignment keeps this mesh's own stamp and
// touches it. Assigning a mesh to itself changes nothing, so it returns before the touch.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    colors = other.colors;
    uv = other.uv;
    subMeshes = other.subMeshes;
    blendShapes = other.blendShapes;
    bounds = other.bounds;
    stamp.Touch();
    return *this;
}

// Returns false so that a check can log and fail in one return statement.
bool Mesh::Refuse(const std::string& what) const {
    Log::Error("Mesh '" + name + "': " + what);
    return false;
}

// Besides emptying the mesh, this lifts the limit that old indices put on the vertex count. Call
// it before giving a mesh fewer vertices than its indices need.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    // The first sub-mesh keeps its index storage, so a mesh rebuilt every frame allocates nothing.
    subMeshes.resize(1);
    subMeshes.front().indices.clear();
    subMeshes.front().topology = MeshTopology::Triangles;
    subMeshes.front().maxIndex = 0;
    blendShapes.clear();
    bounds = Bounds{};
    stamp.Touch();
}

// Gives one past the highest index, which is the smallest vertex count that will do: indices 0, 1,
// 2 give 3. Empty sub-meshes are skipped, because their maxIndex of 0 would otherwise ask for one
// vertex.
uint32_t Mesh::HighestIndexUsed() const {
    uint32_t highest = 0;
    for (const SubMesh& s : subMeshes)
        if (!s.indices.empty()) highest = std::max(highest, s.maxIndex + 1);
    return highest;
}

bool Mesh::CheckVertexCount(size_t count) const {
    if (count >= HighestIndexUsed()) return true;
    return Refuse("vertices refused: " + std::to_string(count) + " vertices but the indices use " +
                  std::to_string(HighestIndexUsed()));
}

// Must run before the vertices are replaced, since it compares with the old count. With an equal
// count, attributes and blend shapes are kept. Otherwise present attributes are cut or padded, and
// blend shapes are dropped because their offsets no longer match.
void Mesh::ResizeAttributes(size_t count) {
    if (count == vertices.size()) return;
    ResizeIfPresent(normals, count, Vec3{});
    ResizeIfPresent(colors, count, Color::White());
    ResizeIfPresent(uv, count, Vec2{});
    blendShapes.clear();
}

bool Mesh::SetVertices(std::vector<Vec3> list) {
    if (!CheckVertexCount(list.size())) return false;
    ResizeAttributes(list.size());
    vertices = std::move(list);
    // Also touches the stamp, so there is no separate touch here.
    RecalculateBounds();
    return true;
}

bool Mesh::CopyVertices(std::span<const Vec3> list) {
    if (!CheckVertexCount(list.size())) return false;
    ResizeAttributes(list.size());
    vertices.assign(list.begin(), list.end());
    RecalculateBounds();
    return true;
}

// An empty list is accepted and removes the attribute; any other must have one entry per vertex.
// With 4 vertices, 0 or 4 normals pass and 3 are refused.
template <class T>
bool Mesh::SetAttribute(std::vector<T>& target, std::vector<T> list, const char* what) {
    if (!list.empty() && list.size() != vertices.size()) {
        return Refuse(std::string(what) + " refused: " + std::to_string(list.size()) + " for " +
                      std::to_string(vertices.size()) + " vertices");
    }
    target = std::move(list);
    stamp.Touch();
    return true;
}

bool Mesh::SetNormals(std::vector<Vec3> list) {
    return SetAttribute(normals, std::move(list), "normals");
}

bool Mesh::SetColors(std::vector<Color> list) {
    return SetAttribute(colors, std::move(list), "colours");
}

bool Mesh::SetUV(std::vector<Vec2> list) {
    return SetAttribute(uv, std::move(list), "texture coordinates");
}

template <class T>
bool Mesh::CopyAttribute(std::vector<T>& target, std::span<const T> list, const char* what) {
    if (!list.empty() && list.size() != vertices.size()) {
        return Refuse(std::string(what) + " refused: " + std::to_string(list.size()) + " for " +
                      std::to_string(vertices.size()) + " vertices");
    }
    // Reuses the target's capacity when it is large enough, so refilling a mesh of steady size
    // needs no new memory.
    target.assign(list.begin(), list.end());
    stamp.Touch();
    return true;
}

bool Mesh::CopyNormals(std::span<const Vec3> list) {
    return CopyAttribute(normals, list, "normals");
}

bool Mesh::CopyUV(std::span<const Vec2> list) {
    return CopyAttribute(uv, list, "texture coordinates");
}

bool Mesh::CopyColors(std::span<const Color> list) {
    return CopyAttribute(colors, list, "colours");
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    return SetIndices(std::move(indices), MeshTopology::Triangles, subMesh);
}

// Checks everything before the caller changes anything, and hands back the highest index so that
// it need not be searched for again.
bool Mesh::CheckIndices(std::span<const uint32_t> indices, MeshTopology topology, int subMesh,
                        uint32_t& maxIndex) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        return Refuse("indices refused: sub-mesh " + std::to_string(subMesh) + " of " +
                      std::to_string(SubMeshCount()));
    }
    // Triangles need indices in threes and lines in twos; the remaining case takes any count. So 7
    // indices are refused as triangles, since 7 % 3 is 1.
    size_t group = topology == MeshTopology::Triangles ? 3 : (topology == MeshTopology::Lines ? 2 : 1);
    if (indices.size() % group != 0) {
        return Refuse("indices refused: " + std::to_string(indices.size()) + " is not a multiple of " +
                      std::to_string(group));
    }
    maxIndex = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
    if (!indices.empty() && maxIndex >= vertices.size()) {
        return Refuse("indices refused: index " + std::to_string(maxIndex) + " but only " +
                      std::to_string(vertices.size()) + " vertices");
    }
    return true;
}

bool Mesh::SetIndices(std::vector<uint32_t> indices, MeshTopology topology, int subMesh) {
    uint32_t maxIndex = 0;
    if (!CheckIndices(indices, topology, subMesh, maxIndex)) return false;
    SubMesh& target = subMeshes[static_cast<size_t>(subMesh)];
    target.indices = std::move(indices);
    target.topology = topology;
    // Kept with the indices so that checking a new vertex count looks at one number per sub-mesh
    // instead of every index.
    target.maxIndex = maxIndex;
    stamp.Touch();
    return true;
}

bool Mesh::CopyTriangles(std::span<const uint32_t> indices, int subMesh) {
    uint32_t maxIndex = 0;
    if (!CheckIndices(indices, MeshTopology::Triangles, subMesh, maxIndex)) return false;
    SubMesh& target = subMeshes[static_cast<size_t>(subMesh)];
    target.indices.assign(indices.begin(), indices.end());
    target.topology = MeshTopology::Triangles;
    target.maxIndex = maxIndex;
    stamp.Touch();
    return true;
}

// Only sets storage aside: sizes and contents stay the same, so the stamp is not touched. An
// invalid sub-mesh skips the index part alone.
void Mesh::Reserve(size_t vertexCount, size_t indexCount, int subMesh) {
    vertices.reserve(vertexCount);
    normals.reserve(vertexCount);
    colors.reserve(vertexCount);
    uv.reserve(vertexCount);
    if (subMesh >= 0 && subMesh < SubMeshCount())
        subMeshes[static_cast<size_t>(subMesh)].indices.reserve(indexCount);
}

const std::vector<uint32_t>& Mesh::GetIndices(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return NO_INDICES;
    return subMeshes[static_cast<size_t>(subMesh)].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return MeshTopology::Triangles;
    return subMeshes[static_cast<size_t>(subMesh)].topology;
}

void Mesh::SetSubMeshCount(int count) {
    // There is always at least one sub-mesh, which Clear relies on when it uses the front one.
    // Lowering the count drops the last sub-meshes with their indices.
    subMeshes.resize(static_cast<size_t>(std::max(count, 1)));
    stamp.Touch();
}

size_t Mesh::TriangleCount(int subMesh) const {
    // Lines and points count as no triangles. A sub-mesh out of range passes this test but has an
    // empty index list, so it gives 0 as well.
    if (GetTopology(subMesh) != MeshTopology::Triangles) return 0;
    return GetIndices(subMesh).size() / 3;
}

size_t Mesh::TriangleCount() const {
    size_t count = 0;
    for (int i = 0; i < SubMeshCount(); ++i) count += TriangleCount(i);
    return count;
}

namespace {
// Builds the new list by taking the old entry for each new position. An absent attribute stays
// absent, which also avoids reading from an empty list.
template <class T>
std::vector<T> Reordered(const std::vector<T>& list, const std::vector<uint32_t>& order) {
    if (list.empty()) return {};
    std::vector<T> out;
    out.reserve(order.size());
    for (uint32_t old : order) out.push_back(list[old]);
    return out;
}
}  // namespace

// Renumbers vertices in the order the indices first use them, and drops those no index uses.
// Indices 5, 2, 7 become 0, 1, 2, and `order` holds 5, 2, 7. A mesh without indices therefore
// loses all its vertices.
void Mesh::Optimize() {
    constexpr uint32_t UNUSED = 0xFFFFFFFFu;
    std::vector<uint32_t> newIndex(vertices.size(), UNUSED);
    std::vector<uint32_t> order;  // old index of each new vertex
    for (SubMesh& s : subMeshes) {
        for (uint32_t& i : s.indices) {
            // The table is shared by all sub-meshes, so a vertex used by two of them is still
            // stored once.
            if (newIndex[i] == UNUSED) {
                newIndex[i] = static_cast<uint32_t>(order.size());
                order.push_back(i);
            }
            i = newIndex[i];
        }
        // Renumbering changes the highest index, so the stored one must be renewed for later
        // vertex count checks.
        s.maxIndex = s.indices.empty() ? 0 : *std::max_element(s.indices.begin(), s.indices.end());
    }
    vertices = Reordered(vertices, order);
    normals = Reordered(normals, order);
    colors = Reordered(colors, order);
    uv = Reordered(uv, order);
    for (BlendShape& shape : blendShapes) {
        // Offsets are matched to vertices by position, so they have to follow the same order.
        shape.deltaVertices = Reordered(shape.deltaVertices, order);
        shape.deltaNormals = Reordered(shape.deltaNormals, order);
    }
    RecalculateBounds();
}

// Replaces any normals with ones worked out from the triangles. Faces are summed by index, so two
// vertices at the same place but with different indices keep separate normals and show a hard
// edge.
void Mesh::RecalculateNormals() {
    // Summed in the normals' own storage, so a mesh of steady size is re-shaded without allocating.
    normals.assign(vertices.size(), Vec3{});
    for (const SubMesh& s : subMeshes) {
        if (s.topology != MeshTopology::Triangles) continue;
        // Written as i + 2 < size because size - 2 would wrap round to a huge number for an empty
        // list.
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            uint32_t a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
            // The cross product's length is twice the area, so large faces weigh more.
            Vec3 face = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vec3& n : normals) n = n.Normalized();
    stamp.Touch();
}

void Mesh::RecalculateBounds() {
    // Touched before the early return, so that emptying the vertices counts as a change too.
    stamp.Touch();
    if (vertices.empty()) {
        bounds = Bounds{};
        return;
    }
    // Plain min and max: dynamic geometry is re-bounded every frame.
    Vec3 lo = vertices.front(), hi = vertices.front();
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

// Holds until the bounds are next worked out: setting vertices, Optimize and RecalculateBounds all
// replace it.
void Mesh::SetBounds(const Bounds& value) {
    bounds = value;
    stamp.Touch();
}

bool Mesh::AddBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices,
                         std::vector<Vec3> deltaNormals) {
    // Names must be unique because GetBlendShapeIndex returns the first match, so a second shape
    // of that name could not be found.
    if (GetBlendShapeIndex(shapeName) >= 0) return Refuse("blend shape '" + shapeName + "' exists already");
    if (deltaVertices.size() != vertices.size()) {
        return Refuse("blend shape '" + shapeName + "' has " + std::to_string(deltaVertices.size()) +
                      " offsets for " + std::to_string(vertices.size()) + " vertices");
    }
    // Normal offsets are optional, but if given there must be one per vertex.
    if (!deltaNormals.empty() && deltaNormals.size() != vertices.size()) {
        return Refuse("blend shape '" + shapeName + "' has " + std::to_string(deltaNormals.size()) +
                      " normal offsets for " + std::to_string(vertices.size()) + " vertices");
    }
    blendShapes.push_back({std::move(shapeName), std::move(deltaVertices), std::move(deltaNormals)});
    stamp.Touch();
    return true;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

void Mesh::ClearBlendShapes() {
    blendShapes.clear();
    stamp.Touch();
}

}  // namespace engine
