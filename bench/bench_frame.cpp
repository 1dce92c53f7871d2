// The CPU half of a front end frame: the fixed scene of the window tests (assets/samples/frontend)
// with 2,000 more meshes, built into render lists, grouped into the instanced draw calls the GL
// renderer issues, and its canvas turned into triangles. Counters: the draw calls and triangles
// the GPU is asked for, and the renderers and instances behind them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/backend/gl/draw_batcher.h"
#include "engine/backend/gl/frame_builder.h"
#include "engine/backend/sdl/pointer_probe.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/text/text_types.h"
#include "engine/ui/ui_types.h"

#ifndef DRIZZLE_GENERATED_ASSETS_DIR
#define DRIZZLE_GENERATED_ASSETS_DIR "generated-assets"
#endif

namespace {

using namespace engine;

constexpr int EXTRA_MESHES = 2000;

// Laid over the game's assets and the build's generated ones, as the app runs a sample.
EngineConfig FrontendSample() {
    std::filesystem::path game = DRIZZLE_ASSETS_DIR;
    std::filesystem::path generated = DRIZZLE_GENERATED_ASSETS_DIR;
    return {game / "samples/frontend",
            true,
            {game / "resources", generated / "resources"},
            {game / "streaming", generated / "streaming"}};
}

// A field of small props before the camera, the way a level's items fill the view: four shapes,
// six shared materials, and every fifth renderer tinted through its own material copy.
void AddProps(Scene& scene) {
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Cone};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 6; ++i) {
        auto m = std::make_shared<Material>(i % 2 ? "Toon" : "Standard");
        m->SetColor(Material::COLOR,
                    {0.3f + 0.1f * static_cast<float>(i), 0.5f, 0.8f - 0.1f * static_cast<float>(i), 1});
        materials.push_back(m);
    }
    for (int i = 0; i < EXTRA_MESHES; ++i) {
        SceneObject* o = SceneObject::Create("Prop" + std::to_string(i), &scene);
        int column = i % 40, row = i / 40;
        float spread = 1.0f + static_cast<float>(row) * 0.06f;
        o->GetTransform().SetPosition(
            {(static_cast<float>(column) - 19.5f) * 0.18f * spread, 0.08f, static_cast<float>(row) * 0.5f});
        o->GetTransform().SetLocalScale({0.12f, 0.12f, 0.12f});
        o->AddComponent<MeshFilter>()->primitive = shapes[i % 4];
        auto* renderer = o->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(materials[static_cast<size_t>(i / 4) % materials.size()]);
        if (i % 5 == 0) renderer->SetMaterialColor(Material::COLOR, {1, 0.2f, 0.2f, 1});
    }
}

void BM_BuildFrameOfFixedSceneWith2000Meshes(benchmark::State& state) {
    RegisterRenderTypes();
    RegisterTextTypes();
    RegisterUiTypes();
    RegisterWindowTypes();
    Engine engine(FrontendSample());
    Scene* scene = SceneManager::Get().LoadSceneNow("frontend_sample", LoadSceneMode::Single);
    if (!scene) {
        state.SkipWithError("the front end sample scene does not load");
        return;
    }
    AddProps(*scene);
    // Half a second in: the sparks are out and the canvas is laid out.
    for (int f = 0; f < 30; ++f) engine.RunFrame(1.0f / 60.0f);

    FrameBuilder frame;
    DrawBatcher batcher;
    FrameStats stats;
    for (auto _ : state) {
        frame.Build(Screen::Width(), Screen::Height());
        stats = {};
        for (const RenderList& view : frame.Frame().views) {
            batcher.Build(view);
            stats.Add(batcher.Stats());
            // The sky of a skybox clear is one more call, as the renderer draws it.
            if (view.camera.clearFlags == CameraClearFlags::Skybox) ++stats.drawCalls;
        }
        stats.drawCalls += frame.Canvas().Runs().size();
        stats.triangles += frame.Canvas().Indices().size() / 3;
        benchmark::DoNotOptimize(batcher.Instances().data());
    }
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = static_cast<double>(stats.instances);
    state.counters["renderers"] = static_cast<double>(RenderSystem::Get().Renderers().size());
}
BENCHMARK(BM_BuildFrameOfFixedSceneWith2000Meshes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
