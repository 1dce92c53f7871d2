// Scene files, templates and data assets (animation clips and controllers among them): parsed,
// loaded into a scene or made into an asset, instantiated, run for a frame and unloaded.
#include "engine/core/data_loader.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "fuzz_support.h"

namespace {

void Load(const engine::Json& doc) {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    engine::Scene* scene = scenes.CreateScene("fuzz");
    try {
        if (doc.is_object() && doc.contains("objects")) {
            engine::DataLoader::LoadSceneData(doc, "fuzz.json", *scene);
        } else if (auto asset = engine::DataLoader::LoadAsset(doc, "fuzz.json")) {
            if (auto source = std::dynamic_pointer_cast<engine::Template>(asset))
                engine::DataLoader::InstantiateTemplate(*source, nullptr, scene);
        }
    } catch (const engine::DataError&) {
    }
    scenes.UnloadSceneAsync(scene);
    engine::Engine::Get().RunFrame(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RequireEngine();
    engine::Json doc;
    try {
        doc = engine::DataLoader::ParseText(fuzz::Text(data, size), "fuzz.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    Load(doc);
    return 0;
}
