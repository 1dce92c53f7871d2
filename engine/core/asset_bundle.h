// A named set of assets under the streaming assets folder (a language's font with its materials),
// loaded and unloaded as a unit.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/async_operation.h"

namespace engine {

// On disk: a folder <streaming>/<bundlePath>/ holding "bundle.json",
//   {"assets": {"notosansjp": "NotoSansJP.json", "notosansjp outline": "Outline.json"}}
// which maps each asset name (looked up in lower case) to a file of the folder; the files are read
// as resources are (.json data assets and templates, or a registered extension).
class AssetBundle {
public:
    // Reads the manifest; the assets themselves load on first request.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& folder, std::string& error);

    const std::string& Name() const { return name; }
    // None when the bundle has no such asset, it is broken (logged), or the bundle was unloaded.
    std::shared_ptr<Asset> LoadAsset(std::string_view assetName);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        return std::dynamic_pointer_cast<T>(LoadAsset(assetName));
    }
    // Forgets every asset of the bundle; assets already handed out stay alive with their holders.
    void Unload();
    bool IsLoaded() const { return loaded; }
    // Bundles loaded and not yet unloaded, across the program.
    static int LoadedCount();

private:
    std::string name;
    std::filesystem::path folder;
    std::map<std::string, std::string> files;  // lower-case name -> file in the folder
    std::map<std::string, std::shared_ptr<Asset>> loadedAssets;
    bool loaded = false;
};

// The result of an asynchronous bundle load: done one frame after the request.
class AssetBundleRequest : public AsyncOperation {
public:
    std::shared_ptr<AssetBundle> bundle;  // none when the folder or its manifest is unusable
};

// Starts loading the bundle at `relativePath` of the streaming assets folder.
std::shared_ptr<AssetBundleRequest> LoadAssetBundleAsync(const std::string& relativePath);

}  // namespace engine
