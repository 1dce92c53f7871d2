/*
 * Reads and replaces whole files, resolves their paths and wraps streaming reads as routines. The
 * text routine here and the record template in the header both go through StreamingPath and
 * ReadText, while SaveFile ends in WriteText.
 */
#include "game/platform/utils.h"

#include <cstdio>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/stored_settings.h"
#include "engine/core/transform.h"

namespace Quillo {

std::filesystem::path Utils::StreamingPath(const std::filesystem::path& dataPath) {
    if (dataPath.is_absolute()) return dataPath;
    return engine::Resources::StreamingFile(dataPath);
}

std::filesystem::path Utils::PersistentDataPath() {
    engine::StoredSettings& store = engine::StoredSettings::Current();
    if (!store.IsOpen()) return {};
    return store.FilePath().parent_path();
}

bool Utils::ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    // On failure the caller's text is left untouched; GetStreamingAssetText relies on this to pass
    // on an empty string.
    if (!in) {
        Logger::Warning(file.string() + ": cannot be read");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool Utils::WriteText(const std::filesystem::path& file, const std::string& text) {
    // The temporary sits beside its target, "a.json.tmp" for "a.json", so the rename stays within
    // one folder.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the test, so that a full disk shows up here and not unnoticed when the
        // stream closes. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            Logger::Error(file.string() + ": cannot be written");
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    Logger::Error(file.string() + ": cannot be replaced: " + error.message());
    std::filesystem::remove(temporary, error);
    return false;
}

// The parameters are taken by value because a coroutine may run after the caller's own strings are
// gone.
engine::Routine Utils::GetStreamingAssetText(std::string dataPath,
                                             std::function<void(const std::string&)> callback) {
    std::string text;
    ReadText(StreamingPath(dataPath), text);
    if (callback) callback(text);
    co_return;
}

engine::Routine Utils::GetStreamingAssetBundle(
    std::string dataPath, std::function<void(std::shared_ptr<engine::AssetBundle>)> callback) {
    std::shared_ptr<engine::AssetBundleRequest> request = engine::LoadAssetBundleAsync(dataPath);
    co_await engine::WaitOperation(request);
    if (!request->bundle) Logger::Warning("No asset bundle at streaming path '" + dataPath + "'");
    // Called after a failed load too, with a null bundle.
    if (callback) callback(request->bundle);
}

void Utils::RemoveAllChildren(engine::Transform* paramParent, bool paramInstant) {
    if (!paramParent) return;
    // Children are gathered first, since destroying one at once can shift the indexes of the rest.
    std::vector<engine::SceneObject*> children;
    for (size_t i = 0; i < paramParent->ChildCount(); ++i)
        children.push_back(&paramParent->Child(i)->GetSceneObject());
    for (engine::SceneObject* child : children) {
        if (paramInstant) {
            engine::SceneObject::DestroyImmediate(child);
        } else {
            engine::SceneObject::Destroy(child);
        }
    }
}

}  // namespace Quillo
