/*
 * Checks what a camera's render list holds and in which order: renderers are culled, split into
 * opaque and transparent draws, sorted and counted. Tests place objects through the fixture, call
 * Build and compare names, materials and meshes; whole-frame tests go through BuildFrame, which
 * makes one view per camera. Lines and particles get geometry built for the view, whereas boxes
 * share one mesh. Draw items hold plain pointers to meshes, materials and renderers, so what they
 * point to must stay alive while they are read.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/render_list.h"
#include "engine/render/render_system.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/texture.h"
#include "render_test.h"

namespace engine::test {
namespace {

// A camera at z = -10 looking along +z, and boxes placed in front of it.
class RenderListTest : public RenderTest {
protected:
    // The two opaque materials are set up alike but are separate objects, since grouping goes by
    // material object. Blending makes glass transparent and sends its draws to the other list.
    RenderListTest() {
        camera = Make("Camera", {0, 0, -10})->AddComponent<Camera>();
        opaqueA = std::make_shared<Material>("Standard");
        opaqueB = std::make_shared<Material>("Standard");
        glass = std::make_shared<Material>("Unlit");
        glass->SetBlend(BlendMode::Alpha);
    }
    MeshRenderer* Box(const std::string& name, Vec3 position, std::shared_ptr<Material> material) {
        SceneObject* o = Make(name, position);
        o->AddComponent<MeshFilter>()->primitive = PrimitiveType::Box;
        auto* r = o->AddComponent<MeshRenderer>();
        if (material) r->SetSharedMaterial(std::move(material));
        return r;
    }
    RenderList Build() {
        RenderList list;
        BuildRenderList(camera->View(), RenderSystem::Get().Renderers(), list);
        return list;
    }
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (const DrawItem& d : items) out.push_back(d.renderer->Name());
        return out;
    }

    Camera* camera;
    std::shared_ptr<Material> opaqueA, opaqueB, glass;
};

TEST_F(RenderListTest, CountsDrawCallsAndTriangles) {
    Box("A", {0, 0, 0}, opaqueA);
    Box("B", {2, 0, 0}, opaqueA);
    Box("C", {-2, 0, 0}, glass);
    RenderList list = Build();
    EXPECT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(list.transparent.size(), 1u);
    EXPECT_EQ(list.drawCalls, 3u);
    EXPECT_EQ(list.triangles, 36u);
    EXPECT_EQ(list.culled, 0u);
    const DrawItem& a = list.opaque[0];
    EXPECT_EQ(a.mesh, RenderSystem::Get().Primitive(PrimitiveType::Box).get());
    EXPECT_EQ(a.material, opaqueA.get());
    EXPECT_FALSE(a.dynamic);
    EXPECT_EQ(a.world.MultiplyPoint({0, 0, 0}), (Vec3{0, 0, 0}));
}

TEST_F(RenderListTest, LeavesOutWhatTheCameraDoesNotSee) {
    Box("Seen", {0, 0, 0}, opaqueA);
    Box("Inactive", {0, 0, 0}, opaqueA)->GetSceneObject().SetActive(false);
    Box("Disabled", {0, 0, 0}, opaqueA)->SetEnabled(false);
    Box("OtherLayer", {0, 0, 0}, opaqueA)->GetSceneObject().SetLayer(5);
    Box("Behind", {0, 0, -20}, opaqueA);
    Box("FarAside", {200, 0, 0}, opaqueA);
    Box("BeyondFar", {0, 0, 2000}, opaqueA);
    SceneObject::Destroy(&Box("Destroyed", {0, 0, 0}, opaqueA)->GetSceneObject());
    // Destroy takes effect with the frame that follows, so one must pass before the list is built.
    Frames(1);
    camera->cullingMask = ~(1u << 5);
    RenderList list = Build();
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"Seen"}));
    // Behind, FarAside and BeyondFar fail the view test and count as culled. The inactive,
    // disabled, destroyed and other-layer boxes drop out without being counted.
    EXPECT_EQ(list.culled, 3u);
    // A box whose centre is above the view (half-height 5.77 at this distance) but whose
    // bottom is inside it is drawn.
    Box("Edge", {0, 6.0f, 0}, opaqueA);
    // The box reaches down to 5.5, below 5.77, so it is drawn together with Seen.
    EXPECT_EQ(Build().drawCalls, 2u);
}

TEST_F(RenderListTest, OpaqueIsGroupedByMaterialTransparentGoesBackToFront) {
    // The materials alternate in creation order, so the groups A1, A2 and B1, B2 can come from
    // sorting alone.
    Box("A1", {0, 0, 0}, opaqueA);
    Box("B1", {1, 0, 0}, opaqueB);
    Box("A2", {2, 0, 0}, opaqueA);
    Box("B2", {3, 0, 0}, opaqueB);
    // The camera stands at z = -10, so the depths are 5, 40 and 15, and back to front means 40,
    // 15, 5.
    Box("GlassNear", {0, 1, -5}, glass);
    Box("GlassFar", {0, 1, 30}, glass);
    Box("GlassMiddle", {0, 1, 5}, glass);
    RenderList list = Build();
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"A1", "A2", "B1", "B2"}));
    EXPECT_EQ(Names(list.transparent), (std::vector<std::string>{"GlassFar", "GlassMiddle", "GlassNear"}));
    EXPECT_GT(list.transparent[0].viewDepth, list.transparent[2].viewDepth);
}

TEST_F(RenderListTest, QueueAndSortingOrderComeBeforeDistance) {
    auto late = std::make_shared<Material>(*glass);
    late->SetRenderQueue(3100);
    // The depths are 40, 30 and 20, so distance alone would give Late, OnTop, Far. Queue comes
    // first and sorting order second, which turns that exactly round.
    Box("Late", {0, 0, 30}, late);
    Box("OnTop", {0, 0, 20}, glass)->sortingOrder = 1;
    Box("Far", {0, 0, 10}, glass);
    auto early = std::make_shared<Material>(*opaqueA);
    early->SetRenderQueue(1000);  // background queue
    Box("Background", {0, 0, 0}, early);
    Box("Plain", {0, 0, 0}, opaqueA);
    RenderList list = Build();
    EXPECT_EQ(Names(list.transparent), (std::vector<std::string>{"Far", "OnTop", "Late"}));
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"Background", "Plain"}));
}

TEST_F(RenderListTest, OneDrawPerSubMeshAndExtraMaterialsDrawTheLastAgain) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 3}, 1);
    SceneObject* o = Make("Two");
    o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({opaqueA, opaqueB});
    RenderList list = Build();
    ASSERT_EQ(list.drawCalls, 2u);
    // The sub-meshes are 0 and 1 in either order, so their sum is checked.
    EXPECT_EQ(list.opaque[0].subMesh + list.opaque[1].subMesh, 1);
    // The third material has no sub-mesh of its own and draws the last one, number 1, again: one
    // more call and one more triangle, three in all.
    r->SetSharedMaterials({opaqueA, opaqueB, glass});
    list = Build();
    EXPECT_EQ(list.drawCalls, 3u);
    EXPECT_EQ(list.transparent[0].subMesh, 1);
    EXPECT_EQ(list.triangles, 3u);
}

TEST_F(RenderListTest, RendererWithoutMaterialDrawsWithTheDefault) {
    Box("Plain", {0, 0, 0}, nullptr);
    RenderList list = Build();
    ASSERT_EQ(list.drawCalls, 1u);
    EXPECT_EQ(list.opaque[0].material, RenderSystem::Get().DefaultMaterial(DefaultMaterialKind::Mesh).get());
}

TEST_F(RenderListTest, LinesAndParticlesBuildGeometryForTheView) {
    auto* line = Make("Line")->AddComponent<LineRenderer>();
    // Three points make two segments of two triangles each, the 4 in the count below.
    line->SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    SceneObject* fx = Make("FX", {0, 0, 5});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    ps->main.startSpeed = 0;
    ps->Emit(5);
    fx->AddComponent<ParticleSystemRenderer>();
    RenderList list = Build();
    ASSERT_EQ(list.transparent.size(), 2u);
    // The default particle material draws soft discs, each in an octagon of six triangles.
    EXPECT_EQ(list.triangles, 4u + 30u);
    for (const DrawItem& d : list.transparent) {
        EXPECT_TRUE(d.dynamic);
        // The geometry is already in world space, so the matrix must leave an arbitrary point
        // unchanged.
        EXPECT_EQ(d.world.MultiplyPoint({1, 2, 3}), (Vec3{1, 2, 3}));
    }
    const DrawItem& particles =
        list.transparent[0].renderer->Name() == "FX" ? list.transparent[0] : list.transparent[1];
    EXPECT_EQ(particles.mesh->VertexCount(), 40u);
    // Billboards face the camera: every shape lies in a plane of constant z.
    for (const Vec3& v : particles.mesh->Vertices()) EXPECT_NEAR(v.z, 5.0f, 1e-4f);
    // Rebuilding into the same list reuses its geometry buffers.
    const Mesh* before = particles.mesh;
    BuildRenderList(camera->View(), RenderSystem::Get().Renderers(), list);
    EXPECT_TRUE(list.transparent[0].mesh == before || list.transparent[1].mesh == before);
}

// Past the fog's end everything is the horizon colour, as the sky is below the horizon: there the
// view ends, unless the fog lets some colour through or something else is behind.
TEST_F(RenderListTest, InFrontOfTheSkyTheViewEndsWhereTheFogHidesEverything) {
    struct Case {
        const char* name;
        CameraClearFlags clear;
        float horizonAlpha, fogStart, fogEnd, farClip;
        std::vector<std::string> drawn;
    };
    const std::vector<std::string> all{"Near", "InFog", "PastFog"};
    const std::vector<std::string> hidden{"Near", "InFog"};
    // Fog runs from 60 to 220: the box at distance 160 is partly hidden, the one at 250 wholly.
    // With the sky behind and an opaque horizon colour the view ends there and PastFog is left
    // out. An end of 0 means no fog, and a far plane at 100 still cuts before the fog does.
    const Case cases[] = {
        {"sky behind", CameraClearFlags::Skybox, 1, 60, 220, 1000, hidden},
        {"a plain colour behind", CameraClearFlags::SolidColor, 1, 60, 220, 1000, all},
        {"fog lets colour through", CameraClearFlags::Skybox, 0.5f, 60, 220, 1000, all},
        {"no fog", CameraClearFlags::Skybox, 1, 0, 0, 1000, all},
        {"the far plane nearer", CameraClearFlags::Skybox, 1, 60, 220, 100, {"Near"}},
    };
    Box("Near", {0, 0, 0}, opaqueA);
    Box("InFog", {0, 0, 150}, opaqueA);    // 160 from the camera
    Box("PastFog", {0, 0, 240}, opaqueA);  // 250
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->clearFlags = c.clear;
        camera->farClipPlane = c.farClip;
        // The settings outlive a single frame, so each case writes the alpha and both distances;
        // otherwise values from the case before would stay.
        RenderSettings& settings = RenderSystem::Get().Settings();
        settings.horizonColor.a = c.horizonAlpha;
        settings.fogStart = c.fogStart;
        settings.fogEnd = c.fogEnd;
        FrameDescription frame;
        RenderSystem::Get().BuildFrame(frame);
        ASSERT_EQ(frame.views.size(), 1u);
        EXPECT_EQ(Names(frame.views[0].opaque), c.drawn);
    }
}

// One particle of size 2 at (0, 0, 5), not moving, drawn with `material` (none: the default).
const Mesh* OneParticle(SceneObject* fx, std::shared_ptr<Material> material, RenderList& list,
                        const CameraView& view) {
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Ends the automatic start and drops what it may have emitted, so that the one particle from
    // Emit is alone.
    ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    ps->main.startSpeed = 0;
    ps->main.startSize = 2;
    ps->shape.radius = 0;
    ps->Emit(1);
    auto* renderer = fx->AddComponent<ParticleSystemRenderer>();
    if (material) renderer->SetSharedMaterial(std::move(material));
    BuildRenderList(view, RenderSystem::Get().Renderers(), list);
    // Null tells the caller that the particle gave no draw at all, as the fade test expects for
    // alpha 0.
    return list.transparent.empty() ? nullptr : list.transparent[0].mesh;
}

TEST_F(RenderListTest, ParticlesDrawingDiscsAreOctagonsAroundThemAndOthersSquares) {
    auto texture = std::make_shared<Texture>(2, 2, Color::White());
    auto material = [&](const char* shader, bool textured, const char* keyword) {
        auto m = std::make_shared<Material>(shader);
        m->SetBlend(BlendMode::Alpha);
        if (textured) m->SetTexture(Material::MAIN_TEXTURE, texture);
        if (keyword) m->EnableKeyword(keyword);
        return m;
    };
    struct Case {
        const char* what;
        std::shared_ptr<Material> material;
        // Corners per particle: 8 when the shader draws a disc, so that the empty corners of the
        // square are cut off, 4 when the whole square is visible.
        size_t corners;
    };
    const Case cases[] = {
        {"default (soft disc)", nullptr, 8},
        {"untextured Particles (soft disc)", material("Particles", false, nullptr), 8},
        {"textured Particles", material("Particles", true, nullptr), 4},
        {"droplet over a texture", material("Particles", true, "DROPLET_SHAPE"), 8},
        {"untextured Unlit", material("Unlit", false, nullptr), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* fx = Make(c.what, {0, 0, 5});
        RenderList list;
        const Mesh* mesh = OneParticle(fx, c.material, list, camera->View());
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->VertexCount(), c.corners);
        // A polygon of n corners splits into n - 2 triangles: 18 indices for the octagon, 6 for
        // the square.
        EXPECT_EQ(mesh->GetIndices().size(), (c.corners - 2) * 3);
        for (size_t i = 0; i < c.corners; ++i) {
            // Each corner's texture coordinate is where it lies in the particle's square.
            Vec2 local{mesh->Vertices()[i].x, mesh->Vertices()[i].y};
            // Size 2 and an emitter at x = y = 0 make the corner's x and y run from -1 to 1
            // directly; -1 maps to 0 and 1 to 1.
            EXPECT_NEAR(mesh->UV()[i].x, 0.5f + 0.5f * local.x, 1e-5f);
            EXPECT_NEAR(mesh->UV()[i].y, 0.5f + 0.5f * local.y, 1e-5f);
            EXPECT_LE(std::max(std::abs(local.x), std::abs(local.y)), 1.0f + 1e-5f);
            // Every edge touches the disc or lies outside it: nothing of the disc is cut.
            Vec2 next{mesh->Vertices()[(i + 1) % c.corners].x, mesh->Vertices()[(i + 1) % c.corners].y};
            Vec2 edge = next - local;
            // Distance from the centre to the line through the edge: the cross product of corner
            // and edge divided by the edge's length. Sides of the square lie at exactly 1, the
            // radius of the disc. Taking the next corner works because the vertices run round the
            // outline in order.
            float distance = std::abs(local.x * edge.y - local.y * edge.x) / edge.Length();
            EXPECT_GE(distance, 1.0f - 1e-5f) << "edge " << i;
        }
        SceneObject::Destroy(fx);
        Frames(1);
    }
}

TEST_F(RenderListTest, ParticlesFadeInFromTheCameraAndNearerOnesAreNotDrawn) {
    auto faded = std::make_shared<Material>("Particles");
    faded->SetBlend(BlendMode::Alpha);
    faded->SetFloat(ParticleSystemRenderer::CAMERA_NEAR_FADE, 2);
    faded->SetFloat(ParticleSystemRenderer::CAMERA_FAR_FADE, 6);
    auto cut = std::make_shared<Material>(*faded);
    // Far set below near leaves no stretch to fade over: at 1.9 nothing is drawn, at 2.1 the
    // particle has full alpha.
    cut->SetFloat(ParticleSystemRenderer::CAMERA_FAR_FADE, 1);
    struct Case {
        float depth;  // in front of the camera
        std::shared_ptr<Material> material;
        float alpha;  // 0: not drawn
    };
    // Between near 2 and far 6 alpha is (depth - 2) / 4, so depth 3 gives 0.25 and 4 gives 0.5. Up
    // to 2 nothing is drawn, and from 6 on alpha is 1. Depth -1 is behind the camera.
    const Case cases[] = {
        {-1, nullptr, 0}, {0.5f, nullptr, 1}, {1, faded, 0},  {2, faded, 0},  {3, faded, 0.25f},
        {4, faded, 0.5f}, {6, faded, 1},      {30, faded, 1}, {1.9f, cut, 0}, {2.1f, cut, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << (c.material ? "" : ", no fade"));
        SceneObject* fx = Make("FX", {0, 0, -10 + c.depth});
        RenderList list;
        const Mesh* mesh = OneParticle(fx, c.material, list, camera->View());
        if (c.alpha == 0) {
            EXPECT_EQ(mesh, nullptr);
        } else {
            ASSERT_NE(mesh, nullptr);
            for (const Color& color : mesh->Colors()) EXPECT_NEAR(color.a, c.alpha, 1e-5f);
        }
        SceneObject::Destroy(fx);
        Frames(1);
    }
}

TEST_F(RenderListTest, FrameHasOneListPerCameraWithLightsAndSettings) {
    Box("A", {0, 0, 0}, opaqueA);
    Camera* overlay = Make("Overlay", {0, 0, -10})->AddComponent<Camera>();
    // The larger depth puts the overlay's view second, and a mask of 0 leaves it without draws.
    overlay->depth = 1;
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = 0;
    SceneObject* sun = Make("Sun");
    // Turning the forward direction 50 degrees about x tilts it down to y = -sin 50, about -0.77,
    // which passes the -0.7 limit below.
    sun->GetTransform().SetEulerAngles({50, 0, 0});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.8f;
    Make("Lighting")->AddComponent<SceneLighting>()->ambientColor = {0.1f, 0.2f, 0.3f, 1};
    // The colour was set after the component was added, so Apply is called to bring it into the
    // settings.
    SceneObject::Find("Lighting")->GetComponent<SceneLighting>()->Apply();

    FrameDescription frame;
    RenderSystem::Get().BuildFrame(frame);
    ASSERT_EQ(frame.views.size(), 2u);
    EXPECT_EQ(frame.views[0].camera.cameraId, camera->InstanceId());
    EXPECT_EQ(frame.views[0].drawCalls, 1u);
    EXPECT_EQ(frame.views[1].camera.clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(frame.views[1].drawCalls, 0u);
    ASSERT_EQ(frame.views[0].lights.size(), 1u);
    EXPECT_EQ(frame.views[0].lights[0].intensity, 0.8f);
    Vec3 down = frame.views[0].lights[0].direction;
    EXPECT_LT(down.y, -0.7f);
    EXPECT_EQ(frame.views[0].settings.ambientColor, (Color{0.1f, 0.2f, 0.3f, 1}));

    SceneObject::Find("Lighting")->SetActive(false);
    // Switching the lighting object off restores the default ambient colour at once, without a
    // frame in between.
    EXPECT_EQ(RenderSystem::Get().Settings().ambientColor, RenderSettings{}.ambientColor);
}

}  // namespace
}  // namespace engine::test
