// The Mesh data asset (a primitive shape, or primitive parts placed and grouped into sub-meshes,
// and its blend shapes) and the components that draw meshes.
#include "engine/render/internal/type_registration.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {

void RenderReflection::RegisterMeshComponents() {
    Reflect<MeshFilter>("MeshFilter")
        .Field("mesh", &MeshFilter::mesh)
        .Field("primitive", &MeshFilter::primitive);
    Reflect<MeshRenderer> meshRenderer("MeshRenderer");
    RendererFields(meshRenderer);
    Reflect<SkinnedMeshRenderer> skinned("SkinnedMeshRenderer");
    RendererFields(skinned)
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

namespace render_types {

namespace {

// A blend shape of a mesh file: explicit offsets, or the shape each vertex takes when the mesh is
// scaled about `pivot` and moved by `offset` (a tank's fill level: scale y towards the bottom).
struct BlendShapeDefinition {
    std::string name;
    std::vector<Vec3> deltaVertices;
    Vec3 pivot;
    Vec3 scale{1, 1, 1};
    Vec3 offset;
};

// A primitive placed in the mesh: scaled, then rotated (Euler degrees), then moved; its triangles
// go to sub-mesh `subMesh`, so a renderer draws each sub-mesh with its own material (a figure's
// body and head).
struct MeshPart {
    PrimitiveSettings primitive;
    Vec3 position;
    Vec3 rotation;
    Vec3 scale{1, 1, 1};
    int subMesh = 0;
};

void AppendPart(const MeshPart& part, Mesh& built, std::vector<Vec3>& vertices, std::vector<Vec3>& normals,
                std::vector<Vec2>& uv, std::vector<uint32_t>& indices) {
    const Quat rotation = Quat::Euler(part.rotation);
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const Vec3& v : built.Vertices())
        vertices.push_back(part.position + rotation * Vec3::Scale(part.scale, v));
    // Normals take the inverse scale, so a flattened sphere still lights as its new shape.
    for (const Vec3& n : built.Normals()) {
        const Vec3 inverse{n.x / part.scale.x, n.y / part.scale.y, n.z / part.scale.z};
        normals.push_back((rotation * inverse).Normalized());
    }
    uv.insert(uv.end(), built.UV().begin(), built.UV().end());
    for (uint32_t i : built.GetIndices()) indices.push_back(first + i);
}

// Every sub-mesh up to the highest needs a part, so n parts make at most n sub-meshes: a larger
// number leaves one of the first n empty, found here before anything is sized by it.
int CountSubMeshes(const std::vector<MeshPart>& parts, LoadContext& c) {
    std::vector<bool> used(parts.size(), false);
    int highest = 0;
    for (const MeshPart& part : parts) {
        if (part.subMesh < 0) c.Fail("a part's subMesh is 0 or more");
        if (part.scale.x == 0 || part.scale.y == 0 || part.scale.z == 0) c.Fail("a part's scale has a 0");
        if (static_cast<size_t>(part.subMesh) < used.size()) used[static_cast<size_t>(part.subMesh)] = true;
        highest = std::max(highest, part.subMesh);
    }
    for (size_t i = 0; i < used.size() && i <= static_cast<size_t>(highest); ++i) {
        if (!used[i]) c.Fail("sub-mesh " + std::to_string(i) + " has no part");
    }
    return highest + 1;
}

void BuildParts(Mesh& mesh, const std::vector<MeshPart>& parts, LoadContext& c) {
    if (parts.empty()) c.Fail("give at least one part");
    const int subMeshes = CountSubMeshes(parts, c);
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<std::vector<uint32_t>> indices(static_cast<size_t>(subMeshes));
    for (const MeshPart& part : parts) {
        Mesh built;
        if (!PrimitiveMesh::Build(built, part.primitive)) c.Fail("a part's shape is other than None");
        AppendPart(part, built, vertices, normals, uv, indices[static_cast<size_t>(part.subMesh)]);
    }
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUV(std::move(uv));
    mesh.SetSubMeshCount(subMeshes);
    for (int i = 0; i < subMeshes; ++i) mesh.SetTriangles(std::move(indices[static_cast<size_t>(i)]), i);
}

void AddBlendShapes(Mesh& mesh, const std::vector<BlendShapeDefinition>& shapes, LoadContext& c) {
    if (mesh.VertexCount() == 0) c.Fail("blend shapes need the mesh's vertices: give \"primitive\"");
    std::set<std::string> seen;
    for (const BlendShapeDefinition& s : shapes) {
        if (s.name.empty()) c.Fail("every blend shape needs a name");
        if (!seen.insert(s.name).second) c.Fail("blend shape '" + s.name + "' appears twice");
        std::vector<Vec3> deltas = s.deltaVertices;
        if (deltas.empty()) {
            for (const Vec3& v : mesh.Vertices())
                deltas.push_back(s.pivot + Vec3::Scale(s.scale, v - s.pivot) + s.offset - v);
        }
        if (deltas.size() != mesh.VertexCount()) {
            c.Fail("blend shape '" + s.name + "' has " + std::to_string(deltas.size()) + " offsets for " +
                   std::to_string(mesh.VertexCount()) + " vertices");
        }
        mesh.AddBlendShape(s.name, std::move(deltas));
    }
}

void RegisterMesh() {
    CustomType<Mesh>("Mesh")
        .Member("name", &Mesh::name)
        .Field(
            "primitive",
            [](Mesh& m, const Json& v, LoadContext& c) {
                if (m.VertexCount() > 0) c.Fail("give \"primitive\" or \"parts\", not both");
                PrimitiveSettings settings;
                ReadValue(v, settings, c);
                std::string keep = m.name;
                if (!PrimitiveMesh::Build(m, settings)) c.Fail("expected a shape other than None");
                if (!keep.empty()) m.name = keep;
            },
            [](const Mesh&) { return Json(); })
        .Field(
            "parts",
            [](Mesh& m, const Json& v, LoadContext& c) {
                if (m.VertexCount() > 0) c.Fail("give \"primitive\" or \"parts\", not both");
                std::vector<MeshPart> parts;
                ReadValue(v, parts, c);
                BuildParts(m, parts, c);
            },
            [](const Mesh&) { return Json(); })
        .Field(
            "blendShapes",
            [](Mesh& m, const Json& v, LoadContext& c) {
                std::vector<BlendShapeDefinition> shapes;
                ReadValue(v, shapes, c);
                c.AddFixup([&m, shapes](LoadContext& later) { AddBlendShapes(m, shapes, later); });
            },
            [](const Mesh& m) {
                Json out = Json::array();
                for (int i = 0; i < m.BlendShapeCount(); ++i) {
                    out.push_back({{"name", m.GetBlendShape(i).name},
                                   {"deltaVertices", WriteValue(m.GetBlendShape(i).deltaVertices)}});
                }
                return out;
            })
        .Register();
}

}  // namespace

void RegisterMeshTypes() {
    EnumNames::RegisterTable(PRIMITIVE_TYPE_NAMES);
    Reflect<PrimitiveSettings>("PrimitiveSettings")
        .Field("shape", &PrimitiveSettings::shape)
        .Field("segments", &PrimitiveSettings::segments)
        .Field("rings", &PrimitiveSettings::rings);
    Reflect<MeshPart>("MeshPart")
        .Field("primitive", &MeshPart::primitive)
        .Field("position", &MeshPart::position)
        .Field("rotation", &MeshPart::rotation)
        .Field("scale", &MeshPart::scale)
        .Field("subMesh", &MeshPart::subMesh);
    Reflect<BlendShapeDefinition>("BlendShapeDefinition")
        .Field("name", &BlendShapeDefinition::name)
        .Field("deltaVertices", &BlendShapeDefinition::deltaVertices)
        .Field("pivot", &BlendShapeDefinition::pivot)
        .Field("scale", &BlendShapeDefinition::scale)
        .Field("offset", &BlendShapeDefinition::offset);
    RegisterMesh();
    RenderReflection::RegisterMeshComponents();
}

}  // namespace render_types
}  // namespace engine
