// Assets by resource path under assets/resources, cached once loaded (misses too).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/async_operation.h"

namespace engine {

// Turns a file into an asset; throws DataError naming the file when it cannot.
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;

class ResourceCache {
public:
    void SetRoot(const std::filesystem::path& assetsDir);
    const std::filesystem::path& AssetsDir() const { return assetsDir; }
    std::filesystem::path ResourcesDir() const { return assetsDir / "resources"; }
    // Further folders searched after resources/, in the order added (assets generated at build
    // time). The first folder holding a matching file wins.
    void AddResourcesDir(const std::filesystem::path& dir);
    // resources/ first, then the added folders.
    std::vector<std::filesystem::path> ResourcesDirs() const;
    std::filesystem::path StreamingAssetsDir() const { return assetsDir / "streaming"; }
    void AddStreamingDir(const std::filesystem::path& dir);
    // The first streaming folder that holds `relativePath`; the main one when none does.
    std::filesystem::path FindStreaming(const std::filesystem::path& relativePath) const;

    // "UI/Views/HUD" -> resources/UI/Views/HUD.json, or the first registered extension that exists;
    // each resources folder in turn.
    // None when no file matches; a file that exists but is broken throws DataError.
    std::shared_ptr<Asset> Load(std::string_view path);
    // Extension with its dot (".wav"). JSON files are handled by the data loader.
    static void RegisterLoader(std::string extension, AssetLoader loader);
    // Loads one file by its full name: .json through the data loader, other kinds through the
    // loader of their extension. None for an extension nobody loads; throws DataError when broken.
    static std::shared_ptr<Asset> LoadFile(const std::filesystem::path& file);

    // Forgets cached assets nobody else holds; done at the end of the frame.
    AsyncOperationPtr UnloadUnused();
    void ProcessOperations();
    size_t CachedCount() const { return cache.size(); }
    void Clear();

private:
    std::shared_ptr<Asset> LoadFrom(const std::filesystem::path& resourcesDir, std::string_view path);

    std::filesystem::path assetsDir;
    std::vector<std::filesystem::path> extraResourcesDirs;
    std::vector<std::filesystem::path> extraStreamingDirs;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache;
    std::vector<std::string> loading;  // paths whose load has begun and not ended, outermost first
    std::vector<AsyncOperationPtr> pendingUnloads;
};

// Static face of the current engine's cache.
class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    static std::shared_ptr<Asset> LoadAsset(std::string_view path);
    static AsyncOperationPtr UnloadUnusedAssets();
    static std::filesystem::path StreamingAssetsPath();
    // A file or folder of the streaming assets (assets/streaming first, then generated ones).
    static std::filesystem::path StreamingFile(const std::filesystem::path& relativePath);
};

}  // namespace engine
