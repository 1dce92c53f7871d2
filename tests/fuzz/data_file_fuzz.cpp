// Scene files, templates and data assets (animation clips and controllers among them): parsed,
// loaded into a scene or made into an asset, instantiated, run for a frame and unloaded. A scene's
// text is also loaded object by object, which must load or refuse just as the whole document does.
#include <cstdio>
#include <cstdlib>

#include "engine/core/data_loader.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "fuzz_support.h"

namespace {

// Runs `load` into a scene of its own, then unloads it; the DataError's message, or "" when it loaded.
template <class F>
std::string InScene(F&& load) {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    engine::Scene* scene = scenes.CreateScene("fuzz");
    std::string message;
    try {
        load(*scene);
    } catch (const engine::DataError& e) {
        message = e.what();
    }
    scenes.UnloadSceneAsync(scene);
    engine::Engine::Get().RunFrame(1.0f / 60.0f);
    return message;
}

void Load(const engine::Json& doc) {
    InScene([&](engine::Scene& scene) {
        if (auto asset = engine::DataLoader::LoadAsset(doc, "fuzz.json")) {
            if (auto source = std::dynamic_pointer_cast<engine::Template>(asset))
                engine::DataLoader::InstantiateTemplate(*source, nullptr, &scene);
        }
    });
}

void ExpectObjectByObject(const std::string& text, const std::string& wholeDocument) {
    std::string pieces =
        InScene([&](engine::Scene& scene) { engine::DataLoader::LoadSceneText(text, "fuzz.json", scene); });
    if (pieces == wholeDocument) return;
    std::fprintf(stderr, "object by object: '%s'\nwhole document: '%s'\n", pieces.c_str(),
                 wholeDocument.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RequireEngine();
    std::string text = fuzz::Text(data, size);
    engine::Json doc;
    try {
        doc = engine::DataLoader::ParseText(text, "fuzz.json");
    } catch (const engine::DataError& e) {
        ExpectObjectByObject(text, e.what());
        return 0;
    }
    if (doc.is_object() && doc.contains("objects")) {
        ExpectObjectByObject(text, InScene([&](engine::Scene& scene) {
                                 engine::DataLoader::LoadSceneData(doc, "fuzz.json", scene);
                             }));
    } else {
        Load(doc);
    }
    return 0;
}
