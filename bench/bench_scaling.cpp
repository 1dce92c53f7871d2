// How costs grow with the size of what is built: each case reports its cost per item (per_rect,
// per_object, per_mesh), which stays flat from the smallest to the largest case when the cost is
// linear.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/gl/draw_batcher.h"
#include "engine/backend/gl/frame_builder.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/physics/physics_types.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Time per item: the counter is divided by the items and inverted, so it reads in seconds.
benchmark::Counter PerItem(int64_t items) {
    return benchmark::Counter(static_cast<double>(items),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A fresh assets folder with an empty build list.
EngineConfig EmptyAssets(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "settings");
    std::ofstream(dir / "settings" / "build.json") << "{\"scenes\": []}\n";
    return {dir, true, {}, {}};
}

// A chain of `depth` rects, each inset in its parent and holding an image, under an overlay
// canvas: laying it out costs D² when each rect finds its parent's size by walking up.
void BM_UiLayoutOfNestedRects(benchmark::State& state) {
    RegisterUiTypes();
    auto depth = static_cast<int>(state.range(0));
    Engine engine(EmptyAssets(fs::temp_directory_path() / "drizzle-bench-ui"));
    Screen::SetSize(1080, 1920, 160);
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Transform* parent = &root->GetTransform();
    for (int i = 0; i < depth; ++i) {
        SceneObject* o = SceneObject::Create("Rect" + std::to_string(i), parent);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {-2, -2};
        o->AddComponent<Image>();
        parent = &o->GetTransform();
    }
    engine.RunFrame(1.0f / 60.0f);
    UiSystem& ui = UiSystem::Get();
    for (auto _ : state) {
        ui.UpdateLayout();
        benchmark::DoNotOptimize(ui.DrawOrder().data());
    }
    state.counters["per_rect"] = PerItem(depth);
}
BENCHMARK(BM_UiLayoutOfNestedRects)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond);

// A scene file of `count` props, each a box with a collider and a renderer, as a level's items.
void WritePropScene(const fs::path& file, int count) {
    std::ofstream out(file);
    out << "{\"objects\": [\n";
    for (int i = 0; i < count; ++i) {
        out << (i ? ",\n" : "") << "{\"name\": \"Prop" << i << "\", \"position\": [" << (i % 100) * 2
            << ", 0, " << (i / 100) * 2 << "], \"components\": [{\"type\": \"BoxCollider\"}, "
            << "{\"type\": \"MeshFilter\", \"primitive\": \"Box\"}, {\"type\": \"MeshRenderer\"}]}";
    }
    out << "\n]}\n";
}

// Writes over a buffer larger than the caches, so what was built before is read from memory again.
void EvictCaches() {
    static std::vector<char> buffer(64 << 20);
    static char round = 0;
    ++round;
    for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = round;
    benchmark::DoNotOptimize(buffer.data());
}

enum class Timed { Load, Unload, ColdUnload };

// Loading the scene of `count` props and its first frames: three of 1/60 s hold two physics
// steps, the first taking the colliders in and the second moving them to Bullet's tree of
// objects at rest. Unloading times only the unload and the frame that processes it; a cold unload
// first pushes the scene out of the caches, as a level played for minutes is when it goes, so that
// a small scene is not timed warm against a large one that never fitted.
void LoadAndUnloadProps(benchmark::State& state, Timed timed) {
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    auto count = static_cast<int>(state.range(0));
    fs::path dir = fs::temp_directory_path() / "drizzle-bench-props";
    Engine engine(EmptyAssets(dir));
    std::string name = "props_" + std::to_string(count);
    WritePropScene(dir / "scenes" / (name + ".json"), count);
    SceneManager::Get().SetBuildList({name});
    bool unloading = timed != Timed::Load;
    for (auto _ : state) {
        if (unloading) state.PauseTiming();
        Scene* scene = SceneManager::Get().LoadSceneNow(name);
        if (!scene) {
            state.SkipWithError("the prop scene does not load");
            return;
        }
        for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0f / 60.0f);
        if (timed == Timed::ColdUnload) EvictCaches();
        if (unloading) {
            state.ResumeTiming();
        } else {
            state.PauseTiming();
        }
        SceneManager::Get().UnloadSceneAsync(scene);
        engine.RunFrame(1.0f / 60.0f);
        if (!unloading) state.ResumeTiming();
    }
    state.counters["per_object"] = PerItem(count);
}

// 1,000 to 16,000 objects, doubling, for load and unload alike.
void ObjectCounts(benchmark::internal::Benchmark* bench) {
    for (int count = 1000; count <= 16000; count *= 2) bench->Arg(count);
}

void BM_LoadProps(benchmark::State& state) {
    LoadAndUnloadProps(state, Timed::Load);
}
BENCHMARK(BM_LoadProps)->Apply(ObjectCounts)->Unit(benchmark::kMillisecond);

void BM_UnloadProps(benchmark::State& state) {
    LoadAndUnloadProps(state, Timed::Unload);
}
BENCHMARK(BM_UnloadProps)->Apply(ObjectCounts)->Unit(benchmark::kMillisecond);

void BM_UnloadColdProps(benchmark::State& state) {
    LoadAndUnloadProps(state, Timed::ColdUnload);
}
BENCHMARK(BM_UnloadColdProps)->Apply(ObjectCounts)->Unit(benchmark::kMillisecond);

// Building the render list and the instanced draw calls of `count` meshes before one camera.
void BM_DrawMeshes(benchmark::State& state) {
    RegisterRenderTypes();
    auto count = static_cast<int>(state.range(0));
    Engine engine(EmptyAssets(fs::temp_directory_path() / "drizzle-bench-meshes"));
    Screen::SetSize(540, 960, 160);
    SceneObject* cam = SceneObject::Create("Camera");
    cam->GetTransform().SetPosition({0, 5, -20});
    cam->AddComponent<Camera>();
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder};
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("Mesh" + std::to_string(i));
        o->GetTransform().SetPosition({static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40)});
        o->AddComponent<MeshFilter>()->primitive = shapes[i % 3];
        o->AddComponent<MeshRenderer>();
    }
    engine.RunFrame(1.0f / 60.0f);
    FrameBuilder frame;
    DrawBatcher batcher;
    for (auto _ : state) {
        frame.Build(Screen::Width(), Screen::Height());
        for (const RenderList& view : frame.Frame().views) batcher.Build(view);
        benchmark::DoNotOptimize(batcher.Instances().data());
    }
    state.counters["per_mesh"] = PerItem(count);
}
BENCHMARK(BM_DrawMeshes)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
