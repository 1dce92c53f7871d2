// The growing tubes: the trail's ring spacing and bounded length, the tree's rings, the Bezier
// tube's rings and caps.
#include <gtest/gtest.h>

#include "engine/core/allocation_counter.h"
#include "engine/render/mesh_filter.h"
#include "game/visuals/bezier_3d.h"
#include "game/visuals/line_generator.h"
#include "game/visuals/mesh_generator.h"
#include "game/visuals/tree_generator.h"
#include "visuals_test_support.h"

namespace game_test {
namespace {

using engine::Vec3;

// Builds tubes out of four-cornered rings and checks their vertices, triangles and placement.
// Neighbouring rings are joined by eight triangles, two for each side, and most expected counts
// follow from that. The trail grows by being stepped: Advance moves a parent object that carries
// the corner points and then calls FixedUpdate by hand. The tree reads a column of markers and is
// completed by DrawTree, while the Bezier tube is made in one call from its control points and
// resolution.
class TrailTest : public VisualsTest {
protected:
    TrailTest() {
        engine::SceneObject* object = Marker("Trail", {});
        filter = object->AddComponent<engine::MeshFilter>();
        moving = Marker("Moving", {});
        // The corners go round a square 0.2 wide. They become children of `moving`, so shifting
        // that one object carries the whole ring.
        const Vec3 corners[] = {{-0.1f, 0, 0}, {-0.1f, 0.2f, 0}, {0.1f, 0.2f, 0}, {0.1f, 0, 0}};
        std::vector<engine::Ref<engine::SceneObject>> points;
        for (Vec3 c : corners) points.emplace_back(Marker("Point", c, moving));
        // Awake runs when the component is added: the points must be there first.
        auto generator = std::make_shared<MeshGenerator>();
        generator->childPoints = points;
        generator->tfMoving = moving;
        trail = Attach(object, generator);
    }

    // Moves the point `step` further along z and runs one physics step of the trail.
    void Advance(float step) {
        Vec3 p = moving->GetTransform().Position();
        moving->GetTransform().SetPosition({p.x, p.y, p.z + step});
        trail->FixedUpdate();
    }
    size_t Vertices() const { return trail->BuiltMesh()->VertexCount(); }
    size_t Triangles() const { return trail->BuiltMesh()->TriangleCount(); }

    engine::MeshFilter* filter = nullptr;
    engine::SceneObject* moving = nullptr;
    MeshGenerator* trail = nullptr;
};

TEST_F(TrailTest, StartsWithOneRingAndNoTriangles) {
    EXPECT_EQ(filter->DrawnMesh(), trail->BuiltMesh().get());
    EXPECT_EQ(Vertices(), 4u);
    EXPECT_EQ(Triangles(), 0u);
}

TEST_F(TrailTest, ARingIsAddedOnceTheTravelReachesTheMinimumHoweverManyStepsItTakes) {
    struct Case {
        float step;
        int stepsBeforeRing;
    };
    // With steps of 0.03 there is no ring at 0.06 but one at 0.09; with 0.05 there is none at 0.05
    // but one at 0.10. A step of 0.5 passes the minimum several times over and still adds a single
    // ring.
    for (Case c : {Case{0.03f, 2}, Case{0.05f, 1}, Case{0.5f, 0}}) {
        trail->Reset();
        for (int i = 0; i < c.stepsBeforeRing; ++i) Advance(c.step);
        EXPECT_EQ(Vertices(), 4u) << "step " << c.step;
        Advance(c.step);
        EXPECT_EQ(Vertices(), 8u) << "step " << c.step;
        EXPECT_EQ(Triangles(), 8u) << "step " << c.step;
    }
}

TEST_F(TrailTest, PastTenUnitsEveryNewRingDropsTheOldestAndIndicesStayInRange) {
    // 120 steps of 0.1 make 12 units, enough to pass the limit of ten, so the trail has stopped
    // growing before its size is noted.
    for (int i = 0; i < 120; ++i) Advance(0.1f);
    ASSERT_GT(trail->CurrentLength(), 10.0f);
    const size_t vertices = Vertices(), triangles = Triangles();
    for (int i = 0; i < 50; ++i) Advance(0.1f);
    EXPECT_EQ(Vertices(), vertices);
    EXPECT_EQ(Triangles(), triangles);
    // There is one joint fewer than there are rings, and each joint has eight triangles.
    EXPECT_EQ(triangles, (vertices / 4 - 1) * 8);
    for (uint32_t index : trail->BuiltMesh()->GetIndices()) EXPECT_LT(index, vertices);
    // The newest ring sits at the point, the oldest about ten units behind it.
    const auto& v = trail->BuiltMesh()->Vertices();
    EXPECT_NEAR(v.back().z - v.front().z, 10.1f, 0.15f);
    const auto& uv = trail->BuiltMesh()->UV();
    EXPECT_FLOAT_EQ(uv.back().y, v.back().z) << "texture coordinates are the world (x, z)";
}

TEST_F(TrailTest, TheTubeStaysInTheWorldWhileItsOwnerMovesAndFreezesWhenNotReady) {
    Advance(0.2f);
    trail->GetTransform().SetPosition({2, 0, 0});
    trail->FixedUpdate();  // no travel of the point: the vertices are re-expressed
    // Vertices are stored relative to the owner, so a corner that stays at world x = -0.1 reads
    // -2.1 once the owner stands at x = 2.
    EXPECT_FLOAT_EQ(trail->BuiltMesh()->Vertices().front().x, -0.1f - 2.0f);
    trail->SetReady(false);
    Advance(1.0f);
    EXPECT_EQ(Vertices(), 8u);
    trail->SetReady(true);
    // The point does not move in this step, so the new ring can only come from the 1.0 travelled
    // while the trail was not ready.
    Advance(0.0f);
    EXPECT_EQ(Vertices(), 12u) << "the travel kept counting while frozen";
}

TEST_F(TrailTest, AResetAfterAJumpGrowsAFullTrailAgain) {
    for (int i = 0; i < 150; ++i) Advance(0.1f);
    const size_t grown = Vertices();
    moving->GetTransform().SetPosition({0, 0, 500});
    // Reset has to forget the jump. If the 500 units counted as trail length, the trail would stay
    // over its limit and keep dropping rings instead of growing back.
    trail->Reset();
    for (int i = 0; i < 150; ++i) Advance(0.1f);
    EXPECT_EQ(Vertices(), grown);
}

TEST_F(TrailTest, AGrowingAndAGrownTrailAllocateNothingPerStep) {
    Advance(0.1f);
    const uint64_t before = engine::AllocationCounter::Count();
    // Every fifth step stands still, so 200 steps move 20 units in total. That covers growing,
    // dropping old rings and idling, all without an allocation.
    for (int i = 0; i < 250; ++i) Advance(i % 5 ? 0.1f : 0.0f);
    EXPECT_GT(trail->CurrentLength(), 10.0f);
    EXPECT_EQ(engine::AllocationCounter::Count(), before);
}

class TreeTest : public VisualsTest {
protected:
    // `rings` markers up the y axis, each with `points` corner points.
    TreeGenerator* Tree(int rings, int points = 4) {
        // Tree and rings both stand at x = 1, which keeps local and world coordinates apart: a
        // corner at world x = 0.8 must come out as -0.2.
        engine::SceneObject* object = Marker("Tree", {1, 0, 0});
        object->AddComponent<engine::MeshFilter>();
        engine::SceneObject* lines = Marker("Lines", {}, object);
        for (int r = 0; r < rings; ++r) {
            engine::SceneObject* ring = Marker("Ring", {1, static_cast<float>(r), 0}, lines);
            auto* line = ring->AddComponent<LineGenerator>();
            for (int p = 0; p < points; ++p) {
                // Corners 0 to 3 run round the square in order, so that neighbours in the list
                // share a side.
                Vec3 corner{p == 1 || p == 2 ? 0.2f : -0.2f, 0, p >= 2 ? 0.2f : -0.2f};
                line->childPoints.emplace_back(
                    Marker("Point", Vec3{1, static_cast<float>(r), 0} + corner, ring));
            }
        }
        // Attached last because the first ring is built on attaching, and the markers must exist
        // by then.
        auto tree = std::make_shared<TreeGenerator>();
        tree->tfLines = lines;
        return Attach(object, tree);
    }
};

TEST_F(TreeTest, ThreeMarkersGiveTwelveVerticesAndSixteenTrianglesOnceDrawn) {
    TreeGenerator* tree = Tree(3);
    EXPECT_EQ(tree->BuiltMesh()->VertexCount(), 4u) << "only the first ring before DrawTree";
    EXPECT_EQ(tree->BuiltMesh()->TriangleCount(), 0u);
    tree->DrawTree();
    EXPECT_EQ(tree->BuiltMesh()->VertexCount(), 12u);
    EXPECT_EQ(tree->BuiltMesh()->TriangleCount(), 16u);
    // Index 4 is the first corner of the second ring.
    EXPECT_FLOAT_EQ(tree->BuiltMesh()->Vertices()[4].x, -0.2f) << "relative to the tree's own position";
    tree->DrawEditor();
    EXPECT_EQ(tree->BuiltMesh()->VertexCount(), 12u) << "drawn again from scratch";
}

TEST_F(TreeTest, EveryFaceOfTheTubeFacesOutward) {
    TreeGenerator* tree = Tree(3);
    tree->DrawTree();
    const auto& v = tree->BuiltMesh()->Vertices();
    const auto& t = tree->BuiltMesh()->GetIndices();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vec3 centre = (a + b + c) * (1.0f / 3.0f);
        const Vec3 outward{centre.x, 0, centre.z};  // the rings are centred on the tree's own x = z = 0
        // The cross product follows the winding of the triangle, so a positive dot product means
        // that it faces away from the axis. Height is left out of `outward` because the sides are
        // upright.
        EXPECT_GT(Vec3::Dot(Vec3::Cross(b - a, c - a), outward), 0) << "triangle " << i / 3;
    }
}

TEST_F(TreeTest, AMarkerWithoutFourPointsIsNamedAndLeftOut) {
    TreeGenerator* tree = Tree(2, 3);
    tree->DrawTree();
    EXPECT_EQ(tree->BuiltMesh()->VertexCount(), 0u);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "ring marker 'Ring' needs 4 points"));
}

TEST(BezierTest, RingsAndTrianglesFollowTheResolution) {
    struct Case {
        int resolution;
        size_t vertices, triangles;
    };
    Bezier3D bezier;
    // A resolution of n gives n + 1 rings and n joints, plus two triangles for each end cap. For n
    // = 2 that is 3 * 4 = 12 vertices and 2 * 8 + 4 = 20 triangles.
    for (Case c : {Case{1, 8, 12}, Case{2, 12, 20}, Case{12, 52, 100}}) {
        bezier.resolution = c.resolution;
        auto mesh = bezier.CreateMesh();
        EXPECT_EQ(mesh->VertexCount(), c.vertices) << c.resolution;
        EXPECT_EQ(mesh->TriangleCount(), c.triangles) << c.resolution;
    }
}

TEST(BezierTest, UprightEndsMakeFlatSquaresOfTheThicknessShiftedAQuarterAside) {
    Bezier3D bezier;
    bezier.resolution = 1;
    // Here the end point comes second, before the two handles, whereas PointOnPath below takes its
    // points in path order.
    bezier.SetControlPoints({0, 0, 0}, {0, 2, 0}, {0, 1, 0}, {0, 1, 0});
    auto mesh = bezier.CreateMesh();
    float minX = 1e9f, maxX = -1e9f;
    for (Vec3 v : mesh->Vertices()) {
        EXPECT_TRUE(v.y == 0 || v.y == 2) << "both rings lie flat at the end points";
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_FLOAT_EQ(maxX - minX, 0.25f);
    // The sum of the extremes is twice the centre, so the centre lies at 0.0625, a quarter of the
    // 0.25 thickness. The ring spans x = -0.0625 to 0.1875.
    EXPECT_FLOAT_EQ(maxX + minX, 2 * 0.0625f);
    // At 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 and y = 3/8 + 3/8.
    EXPECT_EQ(Bezier3D::PointOnPath(0.5f, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}),
              (Vec3{0.5f, 0.75f, 0}));
}

}  // namespace
}  // namespace game_test
