// The procedural visuals: scattering a meadow's grass by ray casts, growing a trail step by step,
// and the CPU half of a frame that draws a meadow of 12,580 grass points in one point mesh.
// Counters: points placed, the trail's vertices, and the draw calls and points of the frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/backend/gl/draw_batcher.h"
#include "engine/backend/gl/frame_builder.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "game/visuals/grass_disperser.h"
#include "game/visuals/grass_point_cloud_renderer.h"
#include "game/visuals/mesh_generator.h"
#include "game/visuals/visuals_types.h"

namespace {

using namespace engine;

// The assets folder is the render sample's, while the objects each case measures are built in
// code.
EngineConfig Headless() {
    return {std::filesystem::path(DRIZZLE_ASSETS_DIR) / "samples/render", true, {}, {}};
}

// Every case calls this before it creates its Engine. The library may enter a case's function
// several times while it settles on an iteration count, so the registrations have to bear
// repeating.
void Register() {
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    game_visuals::RegisterVisualsTypes();
}

// A ground 60 units square, its top at y = 0.
void AddGround(Engine& engine) {
    SceneObject* ground = SceneObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
    // One frame passes with the ground in place before the caller goes on, which keeps that first
    // frame out of the timed loops.
    engine.RunFrame(1.0f / 60.0f);
}

void BM_ScatterGrass10000Points(benchmark::State& state) {
    Register();
    Engine engine(Headless());
    AddGround(engine);
    SceneObject* object = SceneObject::Create("Grass");
    auto* filter = object->AddComponent<MeshFilter>();
    auto* disperser = object->AddComponent<GrassDisperser>();
    disperser->filter = filter;
    // One patch, set 5 units above the ground's top, asking for 10,000 points.
    disperser->grass = {{{0, 5, 0}, 20, 10000}};
    for (auto _ : state) disperser->FillTerrain();
    // Read from the mesh after the last fill, so it shows the points really placed and not the
    // number asked for.
    state.counters["points"] = static_cast<double>(filter->DrawnMesh()->VertexCount());
}
BENCHMARK(BM_ScatterGrass10000Points)->Unit(benchmark::kMillisecond);

// Uses the same ground and point count as the scatter case above, so the two times can be set side
// by side.
void BM_RebuildSeededGrassCloud10000Points(benchmark::State& state) {
    Register();
    Engine engine(Headless());
    AddGround(engine);
    SceneObject* object = SceneObject::Create("Cloud");
    // From x = 1 a radius of 20 ends at x = 21, short of the ground's edge at 30.
    object->GetTransform().SetPosition({1, 0, 1});
    auto* filter = object->AddComponent<MeshFilter>();
    auto* cloud = object->AddComponent<GrassPointCloudRenderer>();
    cloud->filter = filter;
    cloud->radius = 20;
    cloud->grassNumber = 10000;
    for (auto _ : state) cloud->Rebuild();
    state.counters["points"] = static_cast<double>(filter->DrawnMesh()->VertexCount());
}
BENCHMARK(BM_RebuildSeededGrassCloud10000Points)->Unit(benchmark::kMillisecond);

// A thousand physics steps of a trail whose point moves 0.1 a step: it grows to its ten units, then
// trails at a constant ring count.
void BM_GrowTrail1000Steps(benchmark::State& state) {
    Register();
    Engine engine(Headless());
    SceneObject* object = SceneObject::Create("Trail");
    object->AddComponent<MeshFilter>();
    SceneObject* moving = SceneObject::Create("Moving");
    auto trail = std::make_shared<MeshGenerator>();
    // Four points at the corners of a rectangle 0.2 wide and 0.05 high. They are children of the
    // moving object, so moving it alone carries them all along.
    for (float x : {-0.1f, 0.1f}) {
        for (float y : {0.0f, 0.05f}) {
            SceneObject* point = SceneObject::Create("Point", &moving->GetTransform());
            point->GetTransform().SetLocalPosition({x, y, 0});
            trail->childPoints.emplace_back(point);
        }
    }
    // The points and the moving object are set before Attach, so the trail has them by the time it
    // joins its object.
    trail->tfMoving = moving;
    object->Attach(trail);
    for (auto _ : state) {
        // The last pass left the point at z = 100. It goes back to the origin before Reset, so
        // that every pass grows its trail from the same start.
        moving->GetTransform().SetPosition({0, 0, 0});
        trail->Reset();
        for (int step = 0; step < 1000; ++step) {
            // The place is computed from the step, not summed, so rounding does not build up: step
            // 0 gives 0.1 and step 999 gives 100. Ten units are covered after about 100 steps,
            // which leaves some 900 at full length.
            moving->GetTransform().SetPosition({0, 0, 0.1f * static_cast<float>(step + 1)});
            // Called directly and not through RunFrame, so the time holds the trail's work without
            // the rest of an engine frame.
            trail->FixedUpdate();
        }
    }
    state.counters["vertices"] = static_cast<double>(trail->BuiltMesh()->VertexCount());
}
BENCHMARK(BM_GrowTrail1000Steps)->Unit(benchmark::kMicrosecond);

// The frame as the GL renderer is handed it: a camera over the meadow, the grass one point mesh.
void BM_BuildFrameOfMeadowWithGrass(benchmark::State& state) {
    Register();
    Engine engine(Headless());
    AddGround(engine);
    SceneObject* camera = SceneObject::Create("Camera");
    camera->GetTransform().SetPosition({0, 2.5f, -25});
    camera->GetTransform().SetEulerAngles({15, 0, 0});
    camera->AddComponent<Camera>();
    SceneObject* object = SceneObject::Create("Grass");
    auto* filter = object->AddComponent<MeshFilter>();
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Grass"));
    auto* disperser = object->AddComponent<GrassDisperser>();
    disperser->filter = filter;
    // 34 rows, 1.2 apart from z = -20 to 19.6, with a patch on either side: 34 * 2 * 185 = 12,580
    // points.
    for (int i = 0; i < 34; ++i) {
        const float z = -20.0f + 1.2f * static_cast<float>(i);
        disperser->grass.push_back({{-8, 5, z}, 4, 185});
        disperser->grass.push_back({{8, 5, z}, 4, 185});
    }
    // The patch list is complete before this first frame. FillTerrain is not called here, so the
    // scattering is left to the engine's frames.
    engine.RunFrame(1.0f / 60.0f);
    FrameBuilder frame;
    DrawBatcher batcher;
    FrameStats stats;
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
        frame.Build(Screen::Width(), Screen::Height());
        // Cleared on each pass, so the counter tells the draw calls of one frame, summed over its
        // views, and not of the whole run.
        stats = {};
        for (const RenderList& view : frame.Frame().views) {
            batcher.Build(view);
            // Taken right after each Build, as the one batcher is used again for the next view.
            stats.Add(batcher.Stats());
        }
        benchmark::DoNotOptimize(batcher.Instances().data());
    }
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["grass_points"] = static_cast<double>(filter->DrawnMesh()->VertexCount());
}
BENCHMARK(BM_BuildFrameOfMeadowWithGrass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
