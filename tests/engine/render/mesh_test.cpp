/*
 * Checks the data a mesh keeps together and the shapes made as primitives. Setting vertices
 * updates the bounds and fits the other per-vertex lists to the new count, while a list that does
 * not fit the mesh is refused with a logged error and no change. Roof supplies a small indexed
 * mesh for several tests. The primitive tests walk over triangles and compare winding, normals and
 * size, so a shape with a flipped face fails.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/primitive_mesh.h"
#include "render_test.h"
#include "tests/engine/core/log_capture.h"

namespace engine::test {
namespace {

// Two triangles folded along the x axis like a roof: one of area 1 rising to +z, one of area 2
// rising to -z.
Mesh Roof() {
    // Vertices 0 and 1 form the fold and belong to both triangles; 2 and 3 belong to one each. The
    // winding gives both faces a normal that leans towards +y.
    Mesh m;
    m.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 1, 1}, {0, 2, -2}});
    m.SetTriangles({0, 2, 1, 0, 1, 3});
    return m;
}

TEST(MeshTest, RecalculateNormalsWeighsFacesByAreaAtSharedVertices) {
    Mesh m = Roof();
    m.RecalculateNormals();
    ASSERT_EQ(m.Normals().size(), 4u);
    // The cross product is left unnormalised because its length is twice the triangle's area, so
    // plain addition weighs by area. Here A is (0, 2, -2) and B is (0, 4, 4); the sum (0, 6, 2)
    // normalises to about (0, 0.95, 0.32), on B's side.
    Vec3 faceA = Vec3::Cross(Vec3{0, 1, 1}, Vec3{2, 0, 0});   // first triangle
    Vec3 faceB = Vec3::Cross(Vec3{2, 0, 0}, Vec3{0, 2, -2});  // second, twice as large
    ExpectNear(m.Normals()[2], faceA.Normalized());
    ExpectNear(m.Normals()[3], faceB.Normalized());
    // The fold edge gets the area-weighted mean, leaning towards the larger face.
    ExpectNear(m.Normals()[0], (faceA + faceB).Normalized());
    ExpectNear(m.Normals()[1], (faceA + faceB).Normalized());
    EXPECT_GT(faceB.Length(), faceA.Length());
}

TEST(MeshTest, BoundsFollowTheVertices) {
    Mesh m = Roof();
    ExpectNear(m.GetBounds().Min(), {0, 0, -2});
    ExpectNear(m.GetBounds().Max(), {2, 2, 1});
    // The old indices must go first: SetVertices refuses a list shorter than the indices need.
    m.Clear();
    m.SetVertices({{5, 5, 5}});
    ExpectNear(m.GetBounds().center, {5, 5, 5});
    ExpectNear(m.GetBounds().Size(), {0, 0, 0});
    m.SetBounds(Bounds({0, 0, 0}, {4, 4, 4}));
    m.RecalculateBounds();
    ExpectNear(m.GetBounds().Size(), {0, 0, 0});
}

TEST(MeshTest, BadListsAreRefusedAndTheMeshKeepsWhatItHad) {
    LogCapture log;
    struct Case {
        const char* what;
        bool (*apply)(Mesh&);
        const char* message;
    };
    const Case cases[] = {
        {"index past the vertices",
         [](Mesh& m) {
             return m.SetTriangles({0, 1, 4});
         },
         "index 4 but only 4 vertices"},
        {"triangles not in threes",
         [](Mesh& m) {
             return m.SetTriangles({0, 1});
         },
         "not a multiple of 3"},
        {"normals of another count",
         [](Mesh& m) {
             return m.SetNormals({{0, 1, 0}});
         },
         "normals refused: 1 for 4"},
        {"colours of another count", [](Mesh& m) { return m.SetColors({Color::White()}); },
         "colours refused"},
        {"uv of another count",
         [](Mesh& m) {
             return m.SetUV({{0, 0}});
         },
         "texture coordinates refused"},
        {"fewer vertices than indexed",
         [](Mesh& m) {
             return m.SetVertices({{0, 0, 0}});
         },
         "the indices use 4"},
        {"missing sub-mesh",
         [](Mesh& m) {
             return m.SetTriangles({0, 1, 2}, 3);
         },
         "sub-mesh 3 of 1"},
        {"blend shape of another count",
         [](Mesh& m) {
             return m.AddBlendShape("s", {{0, 0, 0}});
         },
         "1 offsets for 4"},
    };
    for (const Case& c : cases) {
        Mesh m = Roof();
        m.name = "Roof";
        uint64_t version = m.Version();
        // One capture serves the whole loop, so earlier lines are dropped to let the count below
        // mean this case alone.
        log.lines.clear();
        EXPECT_FALSE(c.apply(m)) << c.what;
        EXPECT_EQ(m.Version(), version) << c.what;
        EXPECT_EQ(m.VertexCount(), 4u) << c.what;
        EXPECT_EQ(m.TriangleCount(), 2u) << c.what;
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u) << c.what;
        EXPECT_NE(log.Messages(LogLevel::Error)[0].find("Mesh 'Roof'"), std::string::npos) << c.what;
        EXPECT_NE(log.Messages(LogLevel::Error)[0].find(c.message), std::string::npos)
            << c.what << ": " << log.Messages(LogLevel::Error)[0];
    }
}

TEST(MeshTest, PointTopologyCountsNoTriangles) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    ASSERT_TRUE(m.SetIndices({0, 1, 2}, MeshTopology::Points));
    EXPECT_EQ(m.TriangleCount(), 0u);
    EXPECT_EQ(m.GetTopology(), MeshTopology::Points);
    m.RecalculateNormals();  // points have no faces: normals stay zero rather than failing
    EXPECT_EQ(m.Normals().size(), 3u);
}

TEST(MeshTest, NewVertexCountResizesAttributesAndDropsBlendShapes) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    m.SetUV({{0, 0}, {1, 0}});
    ASSERT_TRUE(m.AddBlendShape("up", {{0, 1, 0}, {0, 1, 0}}));
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(m.BlendShapeCount(), 1);  // same count keeps them
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // A third vertex stretches the coordinates that were set, but offsets for two vertices no
    // longer fit and are dropped. Colours were not set and stay empty instead of being filled.
    EXPECT_EQ(m.UV().size(), 3u);
    EXPECT_EQ(m.BlendShapeCount(), 0);
    EXPECT_TRUE(m.Colors().empty());
}

TEST(MeshTest, OptimizeOrdersVerticesByFirstUseAndDropsUnusedOnes) {
    Mesh m;
    // The indices first meet vertices 3, 1, 2 and 4 in that order, so these become 0, 1, 2 and 3,
    // and the list 3 1 2 3 2 4 turns into 0 1 2 0 2 3. Vertex 0 is not used; its 9s would show in
    // the bounds if it stayed.
    m.SetVertices({{9, 9, 9}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}});
    m.SetUV({{9, 9}, {0, 1}, {1, 1}, {0, 0}, {1, 0}});
    m.SetTriangles({3, 1, 2, 3, 2, 4});
    ASSERT_TRUE(m.AddBlendShape("up", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}}));
    m.Optimize();
    EXPECT_EQ(m.VertexCount(), 4u);
    EXPECT_EQ(m.GetIndices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.Vertices(), (std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
    EXPECT_EQ(m.UV()[0], (Vec2{0, 0}));
    // Offsets move with their vertex: old vertex 3, now first, brings its (0, 3, 0).
    EXPECT_EQ(m.GetBlendShape(0).deltaVertices[0], (Vec3{0, 3, 0}));
    ExpectNear(m.GetBounds().Max(), {1, 1, 0});
}

TEST(MeshTest, CopyIsANewResource) {
    Mesh a = Roof();
    Mesh b = a;
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(b.Vertices(), a.Vertices());
    uint64_t version = b.Version();
    b = Roof();
    // Assigning counts as a change of the target, so its version must rise even though the source
    // is a freshly built mesh.
    EXPECT_GT(b.Version(), version);
}

struct PrimitiveCase {
    PrimitiveType shape;
    Vec3 size;
    bool closed;  // every face looks away from the centre
};

TEST(PrimitiveMeshTest, ShapesHaveTheirSizeAndFacesLookOutward) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Box, {1, 1, 1}, true},      {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Cylinder, {1, 2, 1}, true}, {PrimitiveType::Capsule, {1, 2, 1}, true},
        {PrimitiveType::Cone, {1, 1, 1}, true},     {PrimitiveType::Plane, {10, 0, 10}, false},
        {PrimitiveType::Quad, {1, 1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PrimitiveTypeName(c.shape));
        auto mesh = PrimitiveMesh::Create(c.shape);
        ASSERT_TRUE(mesh);
        ExpectNear(mesh->GetBounds().Size(), c.size, 1e-3f);
        ExpectNear(mesh->GetBounds().center, {0, 0, 0}, 1e-3f);
        ASSERT_EQ(mesh->Normals().size(), mesh->VertexCount());
        ASSERT_EQ(mesh->UV().size(), mesh->VertexCount());
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->GetIndices();
        ASSERT_GT(idx.size(), 0u);
        int inward = 0, degenerate = 0, againstNormals = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            Vec3 a = v[idx[i]], b = v[idx[i + 1]], d = v[idx[i + 2]];
            Vec3 face = Vec3::Cross(b - a, d - a);
            // Counts triangles collapsed to a line or point; their cross product has no usable
            // direction.
            if (face.Length() < 1e-7f) ++degenerate;
            Vec3 centroid = (a + b + d) / 3.0f;
            // In a closed shape around the origin the centroid of a face points outward. In a flat
            // one it lies in the plane itself and its dot product with the face would be zero, so
            // the vertex normal stands in.
            Vec3 outward = c.closed ? centroid : mesh->Normals()[idx[i]];
            if (Vec3::Dot(face, outward) <= 0) ++inward;
            if (Vec3::Dot(face, mesh->Normals()[idx[i]]) <= 0) ++againstNormals;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(degenerate, 0);
        EXPECT_EQ(againstNormals, 0);
        for (const Vec3& n : mesh->Normals()) EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);
    }
}

TEST(PrimitiveMeshTest, QuadFacesACameraLookingAlongZ) {
    auto quad = PrimitiveMesh::Create(PrimitiveType::Quad);
    EXPECT_EQ(quad->TriangleCount(), 2u);
    for (const Vec3& n : quad->Normals()) ExpectNear(n, {0, 0, -1});
    auto box = PrimitiveMesh::Create(PrimitiveType::Box);
    // Six faces with four corners each: neighbours do not share vertices, so each face can keep
    // its own flat normal.
    EXPECT_EQ(box->VertexCount(), 24u);
    EXPECT_EQ(box->TriangleCount(), 12u);
}

}  // namespace
}  // namespace engine::test
