/*
 * Reads a bundle's manifest into a table of names and files, then loads each asset on its first
 * request and keeps it until Unload(). Asynchronous requests wait in an engine system's queue,
 * which runs the same blocking load at the end of a later frame and then finishes or fails the
 * request. Names are lowered both when the manifest is read and when an asset is looked up, so
 * their case does not matter.
 */
#include "engine/core/asset_bundle.h"

#include <algorithm>
#include <cctype>

#include "engine/core/data_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

// Raised by a successful LoadFromFile and lowered only by Unload(), not by destroying a bundle.
int loadedBundles = 0;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Keeps manifest entries inside the bundle's folder: "a.json" passes, while "sub/a.json" and
// "../a.json" do not.
bool IsPlainFileName(const std::string& file) {
    return !file.empty() && file.find('/') == std::string::npos && file.find('\\') == std::string::npos &&
           file != "." && file != "..";
}

// Finishes the request at the end of the frame after the one that asked, like scene loads.
class BundleLoader : public EngineSystem {
public:
    struct Pending {
        std::shared_ptr<AssetBundleRequest> request;
        std::filesystem::path folder;
        uint64_t frame;
    };
    void OnFrameEnd() override {
        uint64_t now = Engine::Get().Clock().frameCount;
        std::vector<Pending> keep;
        // The queue is moved out first because Finish and Fail run callbacks, which may request
        // another bundle; adding to the vector being looped over would invalidate the loop.
        auto due = std::move(pending);
        pending.clear();
        for (auto& p : due) {
            // A request made in frame 10 is kept at the end of frame 10 and loaded at the end of
            // frame 11.
            if (p.frame >= now) {
                keep.push_back(std::move(p));
                continue;
            }
            std::string error;
            // The bundle is stored before Finish(), since completion callbacks may read it.
            p.request->bundle = AssetBundle::LoadFromFile(p.folder, error);
            if (p.request->bundle) {
                p.request->Finish();
            } else {
                Log::Error(error);
                p.request->Fail(error);
            }
        }
        // Requests added by callbacks during the loop go behind the ones kept from before, which
        // preserves the order of asking.
        for (auto& p : pending) keep.push_back(std::move(p));
        pending = std::move(keep);
    }
    std::vector<Pending> pending;
};

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& folder,
                                                       std::string& error) {
    std::filesystem::path manifest = folder / "bundle.json";
    if (!std::filesystem::exists(manifest)) {
        error = "No asset bundle at " + folder.string();
        return nullptr;
    }
    Json doc;
    try {
        doc = DataLoader::ParseFile(manifest);
    } catch (const DataError& e) {
        error = e.what();
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_object()) {
        error = manifest.string() + ": expected {\"assets\": {\"name\": \"file\"}}";
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    bundle->name = folder.filename().string();
    bundle->folder = folder;
    for (auto it = doc["assets"].begin(); it != doc["assets"].end(); ++it) {
        if (!it.value().is_string() || !IsPlainFileName(it.value().get<std::string>())) {
            error =
                manifest.string() + ": assets: '" + it.key() + "' must name a file of the bundle's folder";
            return nullptr;
        }
        // Names that differ only in case share one key, and the one visited last wins.
        bundle->files[Lower(it.key())] = it.value().get<std::string>();
    }
    // Reached only when every entry has passed, so a refused manifest leaves the count untouched.
    bundle->loaded = true;
    ++loadedBundles;
    return bundle;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName) {
    if (!loaded) return nullptr;
    std::string key = Lower(assetName);
    if (auto it = loadedAssets.find(key); it != loadedAssets.end()) return it->second;
    auto file = files.find(key);
    if (file == files.end()) return nullptr;
    std::shared_ptr<Asset> asset;
    try {
        asset = ResourceCache::LoadFile(folder / file->second);
    } catch (const DataError& e) {
        Log::Error(e.what());
        return nullptr;
    }
    if (asset) asset->SetResourcePath(name + "/" + key);
    // A DataError returns before this line, so a broken file is read and logged again on the next
    // request. A null result without an exception is remembered.
    loadedAssets[key] = asset;
    return asset;
}

void AssetBundle::Unload() {
    // Makes a second Unload() do nothing, so the count drops once per bundle.
    if (!loaded) return;
    loaded = false;
    loadedAssets.clear();
    --loadedBundles;
}

int AssetBundle::LoadedCount() {
    return loadedBundles;
}

std::shared_ptr<AssetBundleRequest> LoadAssetBundleAsync(const std::string& relativePath) {
    auto request = std::make_shared<AssetBundleRequest>();
    // Refuses ".." anywhere, even within a name such as "a..b". The request comes back already
    // failed, so a callback added to it runs at once.
    if (relativePath.empty() || relativePath.find("..") != std::string::npos || relativePath.front() == '/') {
        std::string error = "Refused asset bundle path '" + relativePath + "'";
        Log::Error(error);
        request->Fail(error);
        return request;
    }
    auto& loader = Engine::Get().GetSystem<BundleLoader>();
    loader.pending.push_back(
        {request, Resources::StreamingFile(relativePath), Engine::Get().Clock().frameCount});
    return request;
}

}  // namespace engine
