/*
 * Turns resource paths into shared assets. A load checks the cache, then goes through the
 * resources folders in order, trying a JSON file before the registered extensions in each, and
 * stores the outcome. Unloading is only requested at first: ProcessOperations later drops the
 * unused entries and finishes the waiting operations. Streaming files are merely located, never
 * loaded or cached here.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <system_error>

#include "engine/core/data_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// One list for all caches in the process. Its order decides which extension wins when several
// files share a base name.
std::vector<std::pair<std::string, AssetLoader>>& Loaders() {
    static std::vector<std::pair<std::string, AssetLoader>> loaders;
    return loaders;
}

// A path too long for the file system is simply not there; exists() would throw for it.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Streaming files are named relative to the streaming folders and never lead out of them.
bool IsConfined(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

bool IsSafeResourcePath(std::string_view path) {
    // Resource paths are names inside the resources folder, never a way out of it.
    if (path.empty() || path.front() == '/') return false;
    // Stricter than the streaming check: two dots anywhere refuse the path, even inside a name
    // such as "a..b".
    return path.find("..") == std::string_view::npos && path.find('\\') == std::string_view::npos;
}
}  // namespace

void ResourceCache::SetRoot(const std::filesystem::path& dir) {
    assetsDir = dir;
}

void ResourceCache::RegisterLoader(std::string extension, AssetLoader loader) {
    for (auto& [ext, existing] : Loaders()) {
        if (ext == extension) {
            // Replaced in place, so the extension keeps its rank in the search.
            existing = std::move(loader);
            return;
        }
    }
    Loaders().emplace_back(std::move(extension), std::move(loader));
}

std::shared_ptr<Asset> ResourceCache::Load(std::string_view path) {
    // The hit may be null: a path that was not found before is answered without another look at
    // the disk. Folders and loaders should therefore be added before the first load that needs
    // them.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // An asset is cached only once its load ends, so one that names itself (directly or through
    // others) would otherwise load for ever.
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
        // With A loading B and B asking for A, the message starts with 'A' -> 'B' -> 'A'.
        std::string chain;
        for (const auto& p : loading) chain += "'" + p + "' -> ";
        throw DataError(chain + "'" + std::string(path) + "': an asset that refers to itself");
    }
    loading.emplace_back(path);
    // Takes the path off the list on an exception too. Otherwise the next attempt at a broken
    // asset would be reported as one that refers to itself.
    struct Pop {
        std::vector<std::string>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{loading};
    std::shared_ptr<Asset> asset;
    if (IsSafeResourcePath(path)) {
        for (const auto& dir : ResourcesDirs()) {
            asset = LoadFrom(dir, path);
            if (asset) break;
        }
    } else {
        Log::Error("Refused resource path '" + std::string(path) + "'");
    }
    if (asset) asset->SetResourcePath(std::string(path));
    // Misses and refused paths are stored as null. A load that throws never gets here, so a broken
    // file is read again on the next request.
    cache.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<Asset> ResourceCache::LoadFrom(const std::filesystem::path& resourcesDir,
                                               std::string_view path) {
    std::filesystem::path base = resourcesDir / std::string(path);
    std::filesystem::path json = base;
    // Appends to the name instead of replacing an extension: "Level.1" becomes "Level.1.json", not
    // "Level.json".
    json += ".json";
    if (Exists(json)) return DataLoader::LoadAssetFile(json);
    for (const auto& [ext, loader] : Loaders()) {
        std::filesystem::path file = base;
        file += ext;
        if (Exists(file)) return loader(file);
    }
    return nullptr;
}

void ResourceCache::AddResourcesDir(const std::filesystem::path& dir) {
    extraResourcesDirs.push_back(dir);
}

std::vector<std::filesystem::path> ResourceCache::ResourcesDirs() const {
    std::vector<std::filesystem::path> dirs{ResourcesDir()};
    dirs.insert(dirs.end(), extraResourcesDirs.begin(), extraResourcesDirs.end());
    return dirs;
}

// Bypasses the cache: each call reads the file again and gives a separate result.
std::shared_ptr<Asset> ResourceCache::LoadFile(const std::filesystem::path& file) {
    if (!Exists(file)) return nullptr;
    std::string ext = file.extension().string();
    if (ext == ".json") return DataLoader::LoadAssetFile(file);
    for (const auto& [known, loader] : Loaders())
        if (known == ext) return loader(file);
    return nullptr;
}

AsyncOperationPtr ResourceCache::UnloadUnused() {
    auto op = std::make_shared<AsyncOperation>();
    pendingUnloads.push_back(op);
    return op;
}

void ResourceCache::ProcessOperations() {
    if (pendingUnloads.empty()) return;
    // A count of one means the cache is the sole holder; null entries for misses stay. Entries go
    // in path order, so an asset held only by another cached one leaves in this pass if its path
    // sorts after its holder's, otherwise in a later pass.
    std::erase_if(cache, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
    // The list is moved out first, so a request made while operations finish waits for the next
    // call and does not disturb this loop.
    auto done = std::move(pendingUnloads);
    pendingUnloads.clear();
    for (auto& op : done) op->Finish();
}

void ResourceCache::Clear() {
    cache.clear();
    pendingUnloads.clear();
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view path) {
    try {
        return Engine::Get().Resources().Load(path);
    } catch (const DataError& e) {
        // Only data errors become a logged null; other exceptions pass on to the caller.
        Log::Error(e.what());
        return nullptr;
    }
}

AsyncOperationPtr Resources::UnloadUnusedAssets() {
    return Engine::Get().Resources().UnloadUnused();
}

void ResourceCache::AddStreamingDir(const std::filesystem::path& dir) {
    extraStreamingDirs.push_back(dir);
}

std::filesystem::path ResourceCache::FindStreaming(const std::filesystem::path& relativePath) const {
    if (!IsConfined(relativePath)) {
        Log::Error("Refused streaming path '" + relativePath.string() + "'");
        return {};
    }
    std::filesystem::path primary = StreamingAssetsDir() / relativePath;
    if (Exists(primary)) return primary;
    for (const auto& dir : extraStreamingDirs) {
        std::filesystem::path candidate = dir / relativePath;
        if (Exists(candidate)) return candidate;
    }
    // No folder has the file, so the caller gets the main location, which does not exist. A
    // refused path gives an empty one instead.
    return primary;
}

std::filesystem::path Resources::StreamingFile(const std::filesystem::path& relativePath) {
    return Engine::Get().Resources().FindStreaming(relativePath);
}

std::filesystem::path Resources::StreamingAssetsPath() {
    return Engine::Get().Resources().StreamingAssetsDir();
}

}  // namespace engine
