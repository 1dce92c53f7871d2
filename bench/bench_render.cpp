// Cost of the render model per frame: advancing particles and building a camera's render list.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/render_list.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60.0f;

// 1,000 live particles under gravity with the over-lifetime modules on; they never die, so every
// iteration moves the same thousand.
ParticleSystem* ThousandParticles() {
    SceneObject* o = SceneObject::Create("FX");
    auto* ps = o->AddComponent<ParticleSystem>();
    // Stopping and clearing first means Emit below fills an empty system and no regular emission
    // adds to the thousand.
    ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    // The start values are set ahead of Emit because particles take them on when they are emitted.
    ps->main.startLifetime = 1e9f;
    // A range of speeds, so the particles don't all move alike.
    ps->main.startSpeed = MinMaxFloat(1, 3);
    ps->main.gravityModifier = 0.5f;
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    ps->Emit(1000);
    // The billboard benchmark fetches this component from the same object, so it has to be added
    // here.
    o->AddComponent<ParticleSystemRenderer>();
    return ps;
}

void BM_Advance1000Particles(benchmark::State& state) {
    RegisterRenderTypes();
    Engine engine(EngineConfig{});
    ParticleSystem* ps = ThousandParticles();
    for (auto _ : state) {
        // Advances the system directly without running an engine frame, so only the simulation is
        // timed.
        ps->Advance(FRAME);
        benchmark::DoNotOptimize(ps->Particles().data());
    }
    state.counters["particles"] = ps->ParticleCount();
}
BENCHMARK(BM_Advance1000Particles)->Unit(benchmark::kMicrosecond);

void BM_Billboards1000Particles(benchmark::State& state) {
    RegisterRenderTypes();
    Engine engine(EngineConfig{});
    ParticleSystem* ps = ThousandParticles();
    Camera* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -20});
    // The view is taken once, after the camera has been placed. Nothing moves the camera or
    // advances the particles afterwards, so each iteration builds geometry from the same input.
    CameraView view = camera->View();
    const auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
    Mesh out;
    for (auto _ : state) {
        renderer->BuildGeometry(view, out);
        benchmark::DoNotOptimize(out.Vertices().data());
    }
    // Describes the mesh left by the last iteration.
    state.counters["triangles"] = static_cast<double>(out.TriangleCount());
}
BENCHMARK(BM_Billboards1000Particles)->Unit(benchmark::kMicrosecond);

// 2,000 boxes in a 50 x 40 grid before the camera, with eight materials (two of them blended);
// some are out of view, so culling and both sorts are part of the cost.
void BM_RenderListOf2000Meshes(benchmark::State& state) {
    RegisterRenderTypes();
    Engine engine(EngineConfig{});
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i) {
        auto m = std::make_shared<Material>("Standard");
        // Materials 6 and 7 are the blended pair; the other six keep the default blend mode.
        if (i >= 6) m->SetBlend(BlendMode::Alpha);
        materials.push_back(m);
    }
    for (int i = 0; i < 2000; ++i) {
        SceneObject* o = SceneObject::Create("Box" + std::to_string(i));
        // Columns run from x = -50 to 48 and rows from z = 0 to 78. Box 1234 is in column 34, row
        // 24, at (18, 0, 48).
        o->GetTransform().SetPosition(
            {static_cast<float>(i % 50) * 2.0f - 50.0f, 0, static_cast<float>(i / 50) * 2.0f});
        o->AddComponent<MeshFilter>()->primitive = PrimitiveType::Box;
        // 7 and 8 share no factor, so the index visits all eight materials in the order 0, 7, 6, 5
        // and so on. Each goes to 250 boxes, neighbours in a row differ, and 500 boxes are
        // blended.
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i * 7 % 8)]);
    }
    Camera* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 20, -30});
    camera->GetTransform().SetEulerAngles({30, 0, 0});
    // Lets the new objects go through one engine frame before the renderers are listed and timed.
    engine.RunFrame(FRAME);
    // One list is passed to every build, and the counters below read what the last one left in it.
    RenderList list;
    for (auto _ : state) {
        // Calls View() each time, so working out the camera's view is part of the measured cost.
        BuildRenderList(camera->View(), RenderSystem::Get().Renderers(), list);
        benchmark::DoNotOptimize(list.drawCalls);
    }
    // The scene stands still during the loop, so the final build's figures stand for every
    // iteration.
    state.counters["drawn"] = static_cast<double>(list.drawCalls);
    state.counters["culled"] = static_cast<double>(list.culled);
    state.counters["triangles"] = static_cast<double>(list.triangles);
}
BENCHMARK(BM_RenderListOf2000Meshes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
