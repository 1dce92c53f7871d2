// The Mesh data asset: a primitive shape and its blend shapes.
#include "engine/render/internal/type_registration.h"

#include <set>
#include <string>
#include <vector>

#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_mesh.h"

namespace engine::render_types {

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
                PrimitiveSettings settings;
                ReadValue(v, settings, c);
                std::string keep = m.name;
                if (!PrimitiveMesh::Build(m, settings)) c.Fail("expected a shape other than None");
                if (!keep.empty()) m.name = keep;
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
    Reflect<BlendShapeDefinition>("BlendShapeDefinition")
        .Field("name", &BlendShapeDefinition::name)
        .Field("deltaVertices", &BlendShapeDefinition::deltaVertices)
        .Field("pivot", &BlendShapeDefinition::pivot)
        .Field("scale", &BlendShapeDefinition::scale)
        .Field("offset", &BlendShapeDefinition::offset);
    RegisterMesh();
}

}  // namespace engine::render_types
