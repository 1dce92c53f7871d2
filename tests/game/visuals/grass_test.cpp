// Grass scattering: points placed only where a ray hits, numbered without gaps, seeded layouts
// that repeat, and the renderer's rebuild on movement.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/render/mesh_filter.h"
#include "game/visuals/grass_disperser.h"
#include "game/visuals/grass_point_cloud_renderer.h"
#include "visuals_test_support.h"

namespace game_test {
namespace {

using engine::Vec3;

// Scatters grass points by casting rays down onto box colliders and checks the meshes that reach
// the mesh filter. Both fixtures add a component beside a filter and then set its fields, so the
// build has to come later, in a frame or through a direct FillTerrain call. The disperser fills a
// list of patches, while the cloud fills one circle around its object and builds again when that
// object moves. Rays that miss must leave no hole, so the shared check wants index i to equal i
// and one normal per vertex.
void ExpectNumberedWithoutGaps(const engine::Mesh& mesh) {
    EXPECT_EQ(mesh.GetTopology(), engine::MeshTopology::Points);
    const auto& indices = mesh.GetIndices();
    ASSERT_EQ(indices.size(), mesh.VertexCount());
    for (size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(indices[i], i);
    EXPECT_EQ(mesh.Normals().size(), mesh.VertexCount());
}

class DisperserTest : public VisualsTest {
protected:
    GrassDisperser* Disperser(std::vector<GrassPatch> patches) {
        auto* disperser = WithFilter<GrassDisperser>("Grass");
        disperser->filter = disperser->GetComponent<engine::MeshFilter>();
        disperser->grass = std::move(patches);
        disperser->HeightOffset = 0.1f;
        return disperser;
    }
};

TEST_F(DisperserTest, APatchPartlyOffTheGroundPlacesFewerPointsNumberedWithoutGaps) {
    Ground({0, 0, 0}, 4);
    // Half of this patch hangs past the ground's edge at x = 2.
    GrassDisperser* disperser = Disperser({{{2, 5, 0}, 1.5f, 200}, {{0, 5, 0}, 1, 50}});
    Frames(1);
    const engine::Mesh* mesh = disperser->filter->DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    // The second patch lies wholly on the ground and yields its 50 points, while the first keeps
    // roughly half of its 200, so about 150 are expected. The limits of 70 and 230 leave room for
    // the random spread.
    EXPECT_GT(mesh->VertexCount(), 50u + 20u);
    EXPECT_LT(mesh->VertexCount(), 250u - 20u);
    ExpectNumberedWithoutGaps(*mesh);
    for (Vec3 v : mesh->Vertices()) {
        EXPECT_NEAR(v.y, 0.1f, 0.05f) << "the ground's top (its edge is rounded) plus the offset";
        EXPECT_LE(v.x, 2.0f);
    }
    EXPECT_GT(mesh->Normals().front().y, 0.9f) << "the ground normal";
}

TEST_F(DisperserTest, NoGroundOrNoRaysGiveAnEmptyMesh) {
    // The first patch casts 30 rays with nothing below to hit, the second casts none. Both must
    // still hand the filter a mesh, an empty one, not null.
    for (GrassPatch patch : {GrassPatch{{0, 5, 0}, 1, 30}, GrassPatch{{0, 5, 0}, 1, 0}}) {
        GrassDisperser* disperser = Disperser({patch});
        Frames(1);
        ASSERT_NE(disperser->filter->DrawnMesh(), nullptr);
        EXPECT_EQ(disperser->filter->DrawnMesh()->VertexCount(), 0u);
    }
}

TEST_F(DisperserTest, GroundLayersKeepThePointsOnTheGroundUnderOtherColliders) {
    engine::Layers::SetName(3, "Meadow");
    Ground({0, 0, 0}, 6)->SetLayer(3);
    Marker("Roof", {0, 2, 0})->AddComponent<engine::BoxCollider>()->size = {6, 0.2f, 6};
    Frames(1);
    struct Case {
        std::vector<std::string> layers;
        float height;
    };
    // Without layer names a ray from y = 5 stops at the roof, whose top is 2 + 0.2 / 2 = 2.1.
    // Naming the ground's layer lets it pass through to y = 0. The offset is zeroed so that
    // heights compare directly.
    for (const Case& c : {Case{{}, 2.1f}, Case{{"Meadow"}, 0.0f}}) {
        GrassDisperser* disperser = Disperser({{{0, 5, 0}, 2, 40}});
        disperser->HeightOffset = 0;
        disperser->groundLayers = c.layers;
        disperser->FillTerrain();
        // The radius of 2 stays inside the ground and roof, which reach 3 from the centre, so no
        // ray misses.
        ASSERT_EQ(disperser->filter->DrawnMesh()->VertexCount(), 40u);
        EXPECT_NEAR(disperser->filter->DrawnMesh()->Vertices().front().y, c.height, 0.01f);
    }
    GrassDisperser* misspelt = Disperser({{{0, 5, 0}, 2, 10}});
    misspelt->groundLayers = {"Medow"};
    misspelt->FillTerrain();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "groundLayers names no layer 'Medow'"));
}

class CloudTest : public VisualsTest {
protected:
    GrassPointCloudRenderer* Cloud(Vec3 position, int number = 300) {
        auto* cloud = WithFilter<GrassPointCloudRenderer>("Cloud", position);
        cloud->filter = cloud->GetComponent<engine::MeshFilter>();
        cloud->seed = 7;
        cloud->radius = 3;
        cloud->grassNumber = number;
        cloud->grassOffset = 0.05f;
        return cloud;
    }
    const engine::Mesh* Built(GrassPointCloudRenderer* cloud) const { return cloud->filter->DrawnMesh(); }
};

TEST_F(CloudTest, TheSameSeedPositionAndGroundGiveTheSameCloudOnEveryRebuild) {
    Ground({5, 0, 5}, 4);  // smaller than the circle: some rays miss
    GrassPointCloudRenderer* cloud = Cloud({5, 0, 5});
    Frames(1);
    ASSERT_NE(Built(cloud), nullptr);
    // A copy, because the moves below rebuild the mesh and the comparison needs its first state.
    const engine::Mesh first = *Built(cloud);
    EXPECT_GT(first.VertexCount(), 0u);
    EXPECT_LT(first.VertexCount(), 300u);
    ExpectNumberedWithoutGaps(first);
    EXPECT_EQ(first.Colors().size(), first.VertexCount());
    for (Vec3 v : first.Vertices()) {
        EXPECT_NEAR(v.y, 0.05f, 0.05f);
        EXPECT_LE(std::abs(v.x), 2.0f) << "horizontal coordinates relative to the object";
    }
    // The circle moves but the ground does not, so different rays hit and the layout must change.
    cloud->GetTransform().SetPosition({5, 0, 6});
    Frames(1);
    EXPECT_NE(Built(cloud)->Vertices(), first.Vertices());
    cloud->GetTransform().SetPosition({5, 0, 5});
    Frames(1);
    // Exact equality needs the random sequence to start again from the seed on each rebuild, not
    // to run on from the last one.
    EXPECT_EQ(Built(cloud)->Vertices(), first.Vertices());
    EXPECT_EQ(Built(cloud)->Colors(), first.Colors());
}

TEST_F(CloudTest, AtTheOriginNothingIsBuiltUntilTheObjectMoves) {
    Ground({0, 0, 0}, 10);
    GrassPointCloudRenderer* cloud = Cloud({0, 0, 0});
    Frames(3);
    // Null, not empty: no build has happened. The cloud at (5, 0, 5) above builds in its first
    // frame, whereas one at the origin counts as unmoved.
    EXPECT_EQ(Built(cloud), nullptr);
    cloud->GetTransform().SetPosition({0.5f, 0, 0});
    Frames(1);
    ASSERT_NE(Built(cloud), nullptr);
    // The circle now reaches x = 3.5 and the ground x = 5, so each of the 300 rays hits.
    EXPECT_EQ(Built(cloud)->VertexCount(), 300u);
}

TEST_F(CloudTest, NoGroundOrNoRaysGiveAnEmptyMesh) {
    for (int number : {0, 50}) {
        // Placed away from the origin, since a cloud standing there would not build at all.
        GrassPointCloudRenderer* cloud = Cloud({20, 0, 20}, number);
        Frames(1);
        ASSERT_NE(Built(cloud), nullptr) << number;
        EXPECT_EQ(Built(cloud)->VertexCount(), 0u) << number;
    }
}

}  // namespace
}  // namespace game_test
