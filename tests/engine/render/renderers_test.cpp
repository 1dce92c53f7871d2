/*
 * Checks the geometry that the skinned mesh, mesh filter, line, trail and sprite components
 * produce, and the meshes and sprite atlases loaded from data. A typical test adds a component to
 * a fresh object, sets its fields, and reads back the resulting mesh through SharedGeometry or
 * BuildGeometry; trails also need engine frames to run, since they sample their object's position
 * over time. Line and trail strips depend on the viewpoint, so those tests pass in the view of one
 * camera shared within the test. Malformed data is fed to the loader as text, and the error
 * message is compared with an expected fragment.
 */
#include <gtest/gtest.h>

#include "engine/core/allocation_counter.h"
#include "engine/core/data_loader.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/procedural_texture.h"
#include "engine/render/render_list.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "render_test.h"
#include "tests/engine/core/log_capture.h"

namespace engine::test {
namespace {

class RenderersTest : public RenderTest {
protected:
    // A camera at z = -10 looking along +z.
    CameraView View() {
        // The camera is made on the first call and reused after that, so a test that calls View
        // several times still has one camera, and a test that never calls it has none.
        if (!camera) camera = Make("Camera", {0, 0, -10})->AddComponent<Camera>();
        return camera->View();
    }
    Camera* camera = nullptr;
};

// Two vertices and a shape that lifts the second one by 2.
std::shared_ptr<Mesh> LiftMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Lift";
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The order 0, 2, 1 gives the cross product (0,1,0) x (1,0,0) = (0,0,-1), so the face points
    // to -z, the side on which the View camera stands.
    mesh->SetTriangles({0, 2, 1});
    // One offset per vertex, added in full at weight 100; the zero entries keep the other two
    // vertices still.
    mesh->AddBlendShape("Lift", {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    return mesh;
}

TEST_F(RenderersTest, BlendShapeWeightsMoveVerticesInProportion) {
    auto* skinned = Make("Tank")->AddComponent<SkinnedMeshRenderer>();
    auto mesh = LiftMesh();
    skinned->SetSharedMesh(mesh);
    EXPECT_EQ(skinned->SharedGeometry(), mesh.get());  // nothing blended at weight 0

    struct Case {
        float weight;
        float stored;
        float liftedY;
    };
    // The lift is 2 * weight / 100, so 50 gives 1. Weights outside 0 to 100 are clamped when
    // stored: 150 becomes 100 and -20 becomes 0. The order matters, since the last case leaves the
    // weight at 25 for the checks after the loop.
    for (const Case& c :
         {Case{50, 50, 1}, Case{100, 100, 2}, Case{150, 100, 2}, Case{-20, 0, 0}, Case{25, 25, 0.5f}}) {
        skinned->SetBlendShapeWeight(0, c.weight);
        EXPECT_EQ(skinned->GetBlendShapeWeight(0), c.stored);
        // Asked for again in each turn, because at weight 0 the renderer hands out the shared mesh
        // itself and not a blended one, so an earlier pointer need not be the current geometry.
        const Mesh* blended = skinned->SharedGeometry();
        EXPECT_NEAR(blended->Vertices()[1].y, c.liftedY, 1e-5f) << c.weight;
        EXPECT_EQ(blended->Vertices()[0], (Vec3{0, 0, 0}));
    }
    EXPECT_EQ(mesh->Vertices()[1], (Vec3{1, 0, 0}));  // the shared mesh is untouched
    // The weight is still 25, so the lifted vertex reaches only 0.5 and the third vertex, at y =
    // 1, sets the top. Bounds left over from weight 100 would give 2.
    EXPECT_NEAR(skinned->WorldBounds().Max().y, 1.0f, 1e-5f);

    // A change of the base mesh shows in the blend.
    mesh->SetVertices({{0, 0, 0}, {1, 5, 0}, {0, 1, 0}});
    // The new base height 5 plus a quarter of the offset 2 gives 5.5. The renderer is not told of
    // the change; it has to notice it when the geometry is asked for.
    EXPECT_NEAR(skinned->SharedGeometry()->Vertices()[1].y, 5.5f, 1e-5f);
    Mesh baked;
    // Baking writes the same blended result into a mesh that belongs to the caller.
    skinned->BakeMesh(baked);
    EXPECT_NEAR(baked.Vertices()[1].y, 5.5f, 1e-5f);
}

TEST_F(RenderersTest, BlendShapeByNameAndBadIndexIsLogged) {
    // Has to exist before the calls that log, or their messages would not be captured.
    LogCapture log;
    auto* skinned = Make("Tank")->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(LiftMesh());
    skinned->SetBlendShapeWeight("Lift", 40);
    EXPECT_EQ(skinned->GetBlendShapeWeight(0), 40);
    // The mesh has one shape, so 0 is the only valid index. A bad index or an unknown name logs an
    // error and leaves the weights alone.
    skinned->SetBlendShapeWeight(3, 10);
    skinned->SetBlendShapeWeight("Fill", 10);
    // An ASSERT, not an EXPECT, because the checks below index the list and would read past its
    // end if a message were absent.
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("'Tank': blend shape 3 does not exist (the mesh has 1)"),
              std::string::npos);
    EXPECT_NE(log.Messages(LogLevel::Error)[1].find("no blend shape named 'Fill'"), std::string::npos);
    EXPECT_EQ(skinned->GetBlendShapeWeight(3), 0);
}

TEST_F(RenderersTest, MeshFileMakesAPrimitiveWithAScaledBlendShape) {
    auto tank = Resources::Load<Mesh>("Meshes/Tank");
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->name, "Tank");
    ASSERT_EQ(tank->BlendShapeCount(), 1);
    auto* skinned = Make("Tank")->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(tank);
    skinned->SetBlendShapeWeight("Empty", 100);
    // At full weight the shape brings every vertex down to y = -1, which flattens the mesh.
    for (const Vec3& v : skinned->SharedGeometry()->Vertices()) EXPECT_NEAR(v.y, -1.0f, 1e-5f);
    skinned->SetBlendShapeWeight("Empty", 50);
    // Half weight puts each vertex midway between its base height and -1, so a top at 0 means the
    // base top is at 1: (1 - 1) / 2 = 0.
    EXPECT_NEAR(skinned->SharedGeometry()->GetBounds().Max().y, 0.0f, 1e-5f);

    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text breaks one rule. Sub-meshes must be filled without gaps from 0: a lone part in
    // sub-mesh 1 leaves 0 empty, and parts in 0 and 2147483647 are reported at the first gap, 1.
    const Case cases[] = {
        {R"({"type":"Mesh","blendShapes":[{"name":"A","scale":[1,0,1]}]})", "need the mesh's vertices"},
        {R"({"type":"Mesh","primitive":{"shape":"Quad"},"blendShapes":[{"name":"A","deltaVertices":[[0,1,)"
         R"(0]]}]})",
         "blend shape 'A' has 1 offsets for 4 vertices"},
        {R"({"type":"Mesh","primitive":{"shape":"Quad"},"blendShapes":[{"name":"A"},{"name":"A"}]})",
         "appears twice"},
        {R"({"type":"Mesh","primitive":{"shape":"Pyramid"}})",
         "field 'primitive.shape': unknown value \"Pyramid\""},
        {R"({"type":"Mesh","parts":[{"primitive":{"shape":"Box"},"subMesh":1}]})", "sub-mesh 0 has no part"},
        {R"({"type":"Mesh","parts":[{"primitive":{"shape":"Box"}},{"primitive":{"shape":"Box"},)"
         R"("subMesh":2147483647}]})",
         "sub-mesh 1 has no part"},
        {R"({"type":"Mesh","primitive":{"shape":"Box"},"parts":[{"primitive":{"shape":"Box"}}]})",
         "not both"},
        {R"({"type":"Mesh","parts":[{"primitive":{"shape":"Box"},"scale":[1,0,1]}]})", "scale has a 0"},
    };
    for (const auto& c : cases) {
        // Stays empty if loading throws nothing, so a text that is wrongly accepted fails the
        // search below instead of passing unnoticed.
        std::string message;
        try {
            DataLoader::LoadAsset(DataLoader::ParseText(c.text, "mesh.json"), "mesh.json");
        } catch (const DataError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << "\n  got: " << message;
    }
}

TEST_F(RenderersTest, AMeshOfPartsPlacesEachPrimitiveInItsSubMesh) {
    auto asset = DataLoader::LoadAsset(DataLoader::ParseText(R"({"type":"Mesh","parts":[
        {"primitive":{"shape":"Box"},"position":[0,1,0],"scale":[2,2,2],"subMesh":0},
        {"primitive":{"shape":"Quad"},"position":[5,1,0],"rotation":[0,90,0],"subMesh":1},
        {"primitive":{"shape":"Quad"},"position":[-5,1,0],"subMesh":1}]})",
                                                             "parts.json"),
                                       "parts.json");
    // The loader returns a general asset pointer; the cast gives null if it built some other type,
    // which the next check stops on.
    auto mesh = std::dynamic_pointer_cast<Mesh>(asset);
    ASSERT_NE(mesh, nullptr);
    // Separately built primitives supply the expected counts, so the test does not depend on how
    // many vertices or triangles a box or quad has.
    Mesh box, quad;
    ASSERT_TRUE(PrimitiveMesh::Build(box, {PrimitiveType::Box}));
    ASSERT_TRUE(PrimitiveMesh::Build(quad, {PrimitiveType::Quad}));
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->TriangleCount(0), box.TriangleCount());
    EXPECT_EQ(mesh->TriangleCount(1), 2 * quad.TriangleCount());
    EXPECT_EQ(mesh->VertexCount(), box.VertexCount() + 2 * quad.VertexCount());
    const Bounds& bounds = mesh->GetBounds();
    EXPECT_NEAR(bounds.Min().y, 0, 1e-4f) << "the box, twice its size, stands on y = 0";
    EXPECT_NEAR(bounds.Max().x, 5, 1e-4f) << "the turned quad lies across x = 5";
    // The unturned quad is 1 wide and centred on x = -5, so it spans -5.5 to -4.5.
    EXPECT_NEAR(bounds.Min().x, -5.5f, 1e-4f);
    // The turned quad faces -z turned by 90 degrees about y: along -x.
    const Vec3 normal = mesh->Normals()[box.VertexCount()];
    EXPECT_NEAR(normal.x, -1, 1e-4f);
    EXPECT_NEAR(normal.z, 0, 1e-4f);
}

TEST_F(RenderersTest, MeshFilterSharesPrimitivesAndCopiesOnGetMesh) {
    auto* a = Make("A")->AddComponent<MeshFilter>();
    auto* b = Make("B")->AddComponent<MeshFilter>();
    a->primitive = b->primitive = PrimitiveType::Sphere;
    EXPECT_EQ(a->SharedMesh(), b->SharedMesh());
    // The first GetMesh swaps the common sphere for a copy owned by this filter, so edits to it
    // cannot reach b. Later calls, and SharedMesh too, return that same copy and make no further
    // ones.
    std::shared_ptr<Mesh> own = a->GetMesh();
    EXPECT_NE(own, b->SharedMesh());
    EXPECT_EQ(own->Vertices(), b->SharedMesh()->Vertices());
    EXPECT_EQ(a->GetMesh(), own);
    EXPECT_EQ(a->SharedMesh(), own);
    auto built = std::make_shared<Mesh>();
    b->SetMesh(built);
    EXPECT_EQ(b->GetMesh(), built);  // a handed-over mesh is the filter's own
}

TEST_F(RenderersTest, LineRendererKeepsPositionsAndFacesTheCamera) {
    LogCapture log;
    auto* line = Make("Stroke")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-1, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    // With a count of 2 the valid indices are 0 and 1; this write is logged as an error and
    // dropped, and does not grow the line.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(line->GetPosition(1), (Vec3{1, 0, 0}));
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->startColor = {1, 0, 0, 1};
    Mesh strip;
    ASSERT_TRUE(line->BuildGeometry(View(), strip));
    ASSERT_EQ(strip.VertexCount(), 4u);
    // The strip spreads across y (perpendicular to the line and to the view) by the widths.
    EXPECT_NEAR(strip.Vertices()[0].y - strip.Vertices()[1].y, 0.2f, 1e-5f);
    EXPECT_NEAR(strip.Vertices()[2].y - strip.Vertices()[3].y, 0.6f, 1e-5f);
    EXPECT_EQ(strip.Colors()[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(strip.TriangleCount(), 2u);
    // Both triangles face the camera (clockwise as seen from it).
    const auto& v = strip.Vertices();
    const auto& idx = strip.GetIndices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        // The camera looks along +z, so a face turned towards it has a normal with negative z.
        Vec3 face = Vec3::Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
        EXPECT_LT(face.z, 0.0f);
    }
    // In the object's space the points move with it.
    line->useWorldSpace = false;
    line->GetTransform().SetPosition({0, 3, 0});
    ASSERT_TRUE(line->BuildGeometry(View(), strip));
    // The points lie at y = 0 and the widths spread evenly about them, so the object's height of 3
    // becomes the centre.
    EXPECT_NEAR(strip.GetBounds().center.y, 3.0f, 1e-4f);
    // A single point has no direction to spread a strip across, so there is nothing to build.
    line->SetPositionCount(1);
    EXPECT_FALSE(line->BuildGeometry(View(), strip));
}

TEST_F(RenderersTest, TrailLeavesPointsThatExpire) {
    SceneObject* bullet = Make("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    // z runs from 0 to 1.0 in steps of 0.2. The points at 0.2 and 0.4 are under 0.5 from the one
    // at 0, and 0.8 and 1.0 are under 0.5 from the one at 0.6, so none of them is kept. Six frames
    // last 0.1 s, too short for a point to expire.
    for (int i = 0; i < 6; ++i) {
        bullet->GetTransform().SetPosition({0, 0, 0.2f * static_cast<float>(i)});
        Frames(1);
    }
    // Points at z = 0, 0.6 (the first far enough) and the live one at the object.
    ASSERT_EQ(trail->PositionCount(), 3);
    EXPECT_NEAR(trail->GetPosition(1).z, 0.6f, 1e-5f);
    EXPECT_NEAR(trail->GetPosition(2).z, 1.0f, 1e-5f);
    Mesh strip;
    ASSERT_TRUE(trail->BuildGeometry(View(), strip));
    EXPECT_EQ(strip.VertexCount(), 6u);
    trail->emitting = false;
    // Longer than the 0.5 s lifetime, so even the newest point expires; with emitting off the live
    // point at the object goes too.
    Seconds(0.6f);
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_FALSE(trail->BuildGeometry(View(), strip));

    // A pooled bullet re-enabled elsewhere starts a fresh trail.
    trail->emitting = true;
    Frames(1);
    bullet->SetActive(false);
    bullet->GetTransform().SetPosition({50, 0, 0});
    bullet->SetActive(true);
    Frames(1);
    // Points kept from before the object was disabled would raise this count and stretch a strip
    // from the old place to x = 50.
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), (Vec3{50, 0, 0}));
}

// A bullet's trail and a stroke in an object's space are rebuilt every frame while they move: once
// warm, sampling, building and bounding them allocate nothing (a trail's points come and go).
TEST_F(RenderersTest, MovingTrailsAndLinesAreRebuiltWithoutAllocating) {
    SceneObject* bullet = Make("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    // 0.3 s is about 18 frames, and the 0.1 moved per frame exceeds the minimum distance, so every
    // frame adds a point and, once warm, drops an old one.
    trail->time = 0.3f;
    trail->minVertexDistance = 0.05f;
    auto* line = Make("Stroke")->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 1, 0}});
    Mesh trailStrip, lineStrip;
    // Taken before counting starts, since the first View call creates the camera and so allocates.
    const CameraView view = View();
    auto frame = [&](int i) {
        bullet->GetTransform().SetPosition({0, 0, 0.1f * static_cast<float>(i)});
        line->GetTransform().SetPosition({0, 0.01f * static_cast<float>(i), 0});
        Frames(1);
        // The strips are emptied, not replaced, so that the storage grown during warm-up can serve
        // the later frames.
        trailStrip.Clear();
        lineStrip.Clear();
        const bool built = trail->BuildGeometry(view, trailStrip) && line->BuildGeometry(view, lineStrip);
        return built && trail->WorldBounds().Size().z > 0 && line->WorldBounds().Size().x > 0;
    };
    // 60 frames are 1 s, well past the trail's 0.3 s, so the point count has settled. The result
    // is ignored because the trail has just one point after the first frame.
    for (int i = 0; i < 60; ++i) frame(i);
    const int warmPoints = trail->PositionCount();
    // The difference covers all that the loop does, the engine's own frames included.
    const uint64_t before = AllocationCounter::Count();
    for (int i = 60; i < 180; ++i) ASSERT_TRUE(frame(i));
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    EXPECT_EQ(trail->PositionCount(), warmPoints) << "as many points live as leave";
    // The last frame has i = 179: the bullet is at z = 17.9, and the line's points, centred on y =
    // 0.5, have risen by 1.79.
    EXPECT_NEAR(trailStrip.GetBounds().Max().z, 17.9f, 1e-4f);
    EXPECT_NEAR(lineStrip.GetBounds().center.y, 0.5f + 1.79f, 1e-3f);
}

TEST_F(RenderersTest, SpriteRendererDrawsTheSpritesRectangleTinted) {
    CheckerSettings checker;
    checker.width = 200;
    checker.height = 100;
    auto sheet = ProceduralTexture::Checker(checker);
    // The rectangle is x, y, width, height in pixels. At 100 pixels per unit it is 1 x 0.5 units,
    // and on the 200 x 100 sheet its UVs run from (0.5, 0) to (1, 0.5).
    auto sprite = std::make_shared<Sprite>(sheet, Vec4{100, 0, 100, 50}, Vec2{0.5f, 0}, 100.0f);
    auto* r = Make("Bar")->AddComponent<SpriteRenderer>();
    // Without a sprite there is no geometry, so callers must be ready for null.
    EXPECT_EQ(r->SharedGeometry(), nullptr);
    r->sprite = sprite;
    r->color = {0, 1, 0, 1};
    const Mesh* quad = r->SharedGeometry();
    ASSERT_TRUE(quad);
    EXPECT_NEAR(quad->GetBounds().Size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(quad->GetBounds().Min().y, 0.0f, 1e-5f);  // pivot at the bottom
    EXPECT_EQ(quad->UV()[0], (Vec2{0.5f, 0}));
    EXPECT_EQ(quad->UV()[2], (Vec2{1, 0.5f}));
    EXPECT_EQ(quad->Colors()[0], (Color{0, 1, 0, 1}));
    uint64_t version = quad->Version();
    r->SharedGeometry();
    EXPECT_EQ(quad->Version(), version);  // unchanged, not rebuilt
    // A changed colour must show at the next SharedGeometry call, as the tint is stored in the
    // vertices.
    r->color = Color::White();
    EXPECT_EQ(r->SharedGeometry()->Colors()[0], Color::White());
    EXPECT_EQ(r->MainTextureOverride(), sheet.get());

    RenderList list;
    BuildRenderList(View(), RenderSystem::Get().Renderers(), list);
    // The test sets no material, yet the item lands in the transparent list with the "Sprite"
    // shader and the sheet as its texture.
    ASSERT_EQ(list.transparent.size(), 1u);
    EXPECT_EQ(list.transparent[0].mainTexture, sheet.get());
    EXPECT_EQ(list.transparent[0].material->ShaderName(), "Sprite");
}

TEST_F(RenderersTest, AtlasFileNamesSpritesTheRegistryFinds) {
    auto atlas = Resources::Load<SpriteAtlas>("Sprites/Icons");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->Sprites().size(), 2u);
    // Loading an atlas does not make its sprites findable by name; only Register does.
    EXPECT_EQ(SpriteAtlases::FindSprite("money"), nullptr);
    SpriteAtlases::Register(atlas);
    std::shared_ptr<Sprite> money = SpriteAtlases::FindSprite("money");
    ASSERT_TRUE(money);
    EXPECT_EQ(money->texture, atlas->texture);
    EXPECT_EQ(money->UvRect(), (Vec4{0, 0, 0.5f, 1}));
    EXPECT_EQ(SpriteAtlases::FindSprite("water")->pivot, (Vec2{0.5f, 0}));
    // The registry is reached through static calls and is not part of the fixture, so an atlas
    // left in it could be found by later tests.
    SpriteAtlases::Unregister(*atlas);
    EXPECT_EQ(SpriteAtlases::FindSprite("money"), nullptr);

    struct Case {
        const char* text;
        const char* expected;
    };
    // The first case shows that the error gives both the sprite's place in the list and its name,
    // with the rectangle and the texture size it exceeds.
    const Case cases[] = {
        {R"({"type":"SpriteAtlas","texture":"Sprites/IconSheet","sprites":[{"name":"big","rect":[0,0,64,)"
         R"(64]}]})",
         "field 'sprites[0]': sprite 'big': the rectangle [0, 0, 64, 64] leaves the 32 x 16 texture"},
        {R"({"type":"SpriteAtlas","texture":"Sprites/IconSheet","sprites":[{"name":"a"},{"name":"a"}]})",
         "sprite 'a' appears twice"},
        {R"({"type":"SpriteAtlas","sprites":[{"name":"a"}]})", "an atlas needs \"texture\""},
        {R"({"type":"Sprite","rect":[0,0,4,4]})", "sprite has no texture"},
        {R"({"type":"Sprite","texture":"Sprites/IconSheet","pixelsPerUnit":0})",
         "pixelsPerUnit must be above 0"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that an earlier error cannot satisfy a later search.
        std::string message;
        try {
            DataLoader::LoadAsset(DataLoader::ParseText(c.text, "s.json"), "s.json");
        } catch (const DataError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << "\n  got: " << message;
    }
}

}  // namespace
}  // namespace engine::test
