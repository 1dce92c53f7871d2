/*
 * Builds fonts from asset data or directly from a face, and finds which font in a fallback chain
 * can draw a character. On loading, OnDataLoaded resolves the file name to a path, opens the face
 * and then loads the fallbacks, which can re-enter it for other font files. A shared list of files
 * in progress stops a loop in the data. Fallback lists changed at run time may still loop, so
 * AppendChain skips fonts it has already collected.
 */
#include "engine/text/font_asset.h"

#include <algorithm>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/load_context.h"
#include "engine/core/resources.h"

namespace engine {

namespace {
// Font asset files whose fallbacks are being loaded, to refuse a list that leads back to itself
// instead of recursing without end.
std::vector<std::string>& FilesLoading() {
    static std::vector<std::string> files;
    return files;
}

// Keeps a file on the list for the length of a scope, even when loading leaves by an exception.
// Nested loads end in reverse order, so the last entry is the guard's own; copying is barred
// because a copy would pop twice.
class LoadingGuard {
public:
    explicit LoadingGuard(std::string file) { FilesLoading().push_back(std::move(file)); }
    ~LoadingGuard() { FilesLoading().pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
};

// Data names fonts inside the asset folders, never elsewhere on the machine.
bool IsInsideRelative(const std::filesystem::path& path) {
    // The root name test catches Windows paths such as C:font.ttf, which name a drive without
    // being absolute.
    if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
    // Any ".." part is refused, even in a path like a/../b that would end up inside.
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

// Where `dir` sits below one of `roots`, if it does.
std::optional<std::filesystem::path> RelativeTo(const std::filesystem::path& dir,
                                                const std::vector<std::filesystem::path>& roots) {
    for (const auto& root : roots) {
        // For root assets/resources, the folder assets/resources/Fonts gives "Fonts", while
        // assets/other gives "../other" and is rejected. The comparison is on path text alone and
        // does not touch the disk.
        std::filesystem::path rel = dir.lexically_normal().lexically_relative(root.lexically_normal());
        if (IsInsideRelative(rel)) return rel;
    }
    return std::nullopt;
}
}  // namespace

std::shared_ptr<FontAsset> FontAsset::Create(const std::filesystem::path& fontFile, int faceIndex, int size) {
    return Create(FontFace::Load(fontFile, faceIndex), size);
}

std::shared_ptr<FontAsset> FontAsset::Create(std::shared_ptr<FontFace> face, int size) {
    auto font = std::make_shared<FontAsset>();
    // The face is read before it is moved away below, so it must not be null.
    font->file = face->File().string();
    font->faceIndex = face->FaceIndex();
    font->size = size;
    font->face = std::move(face);
    return font;
}

void FontAsset::AppendChain(std::vector<const FontAsset*>& chain) const {
    // Ends loops and removes repeats: if A lists B and C, and B also lists C, the chain is A, B,
    // C.
    if (std::find(chain.begin(), chain.end(), this) != chain.end()) return;
    chain.push_back(this);
    for (const auto& fallback : fallbacks) {
        if (fallback) fallback->AppendChain(chain);
    }
}

std::vector<const FontAsset*> FontAsset::Chain() const {
    std::vector<const FontAsset*> chain;
    AppendChain(chain);
    return chain;
}

void FontAsset::Chain(std::vector<const FontAsset*>& out) const {
    // Clearing keeps the vector's capacity, so a caller that reuses one list avoids most
    // allocations.
    out.clear();
    AppendChain(out);
}

const FontFace* FontAsset::FaceFor(char32_t codepoint) const {
    for (const FontAsset* font : Chain()) {
        // The returned pointer is not owning; it stays valid only while the font holds on to that
        // face.
        if (font->face && font->face->HasGlyph(codepoint)) return font->face.get();
    }
    return nullptr;
}

FontMetrics FontAsset::Metrics(float pixelSize) const {
    if (!face) return {};
    return face->Metrics(pixelSize);
}

void FontAsset::OnDataLoaded(LoadContext& context) {
    context.field = "fallbacks";
    auto& loading = FilesLoading();
    // If A falls back to B and B to A, the second load of A finds its file still listed and fails
    // here. The test must come before the guard, which adds this very file.
    if (std::find(loading.begin(), loading.end(), context.File()) != loading.end()) {
        context.Fail("the fallbacks lead back to this font");
    }
    // Has to live until LoadFallbacks returns, as the nested loads there are what the list is
    // checked against.
    LoadingGuard guard(context.File());

    context.field = "size";
    if (size <= 0) context.Fail("expected a positive pixel size, got " + std::to_string(size));
    context.field = "file";
    try {
        face = FontFace::Load(ResolveFile(context), faceIndex);
    } catch (const FontError& e) {
        context.Fail(e.what());
    }
    LoadFallbacks(context);
}

std::filesystem::path FontAsset::ResolveFile(LoadContext& context) const {
    if (file.empty()) context.Fail("expected the name of a font file");
    const std::filesystem::path name(file);
    if (!IsInsideRelative(name))
        context.Fail("font file '" + file + "' must be a path inside the asset folders");
    // The asset's own folder is tried first; its position below a root then gives the matching
    // place in the other folders.
    const std::filesystem::path jsonDir = std::filesystem::path(context.File()).parent_path();
    std::vector<std::filesystem::path> tried{jsonDir / name};
    if (std::filesystem::exists(tried.back())) return tried.back();

    // The build puts font files in generated-assets, whose folders mirror assets/.
    const ResourceCache& cache = Engine::Get().Resources();
    const auto resourceDirs = cache.ResourcesDirs();
    if (auto rel = RelativeTo(jsonDir, resourceDirs)) {
        for (const auto& dir : resourceDirs) {
            // For an asset in Fonts below one resource root, this tries Fonts plus the file name
            // below each root in turn, and the first hit wins.
            tried.push_back(dir / *rel / name);
            if (std::filesystem::exists(tried.back())) return tried.back();
        }
    }
    if (auto rel = RelativeTo(jsonDir, {cache.StreamingAssetsDir()})) {
        tried.push_back(cache.FindStreaming(*rel / name));
        if (std::filesystem::exists(tried.back())) return tried.back();
    }
    // A file the resources carry, by its path from their root: font bundles whose languages share
    // one font file (the CJK collection) share the resources' copy instead of each carrying one.
    for (const auto& dir : resourceDirs) {
        tried.push_back(dir / name);
        if (std::filesystem::exists(tried.back())) return tried.back();
    }
    std::string message = "font file '" + file + "' not found; looked for";
    // Lists the candidates in the order they were tried, so the message shows the whole search.
    for (size_t i = 0; i < tried.size(); ++i) message += (i ? ", " : " ") + tried[i].string();
    // No return is needed after this, because Fail leaves by an exception.
    context.Fail(message);
}

void FontAsset::LoadFallbacks(LoadContext& context) {
    context.field = "fallbacks";
    // Starts from an empty list so that a repeated load does not append the same fonts again.
    fallbacks.clear();
    for (const std::string& path : fallbackPaths) {
        std::shared_ptr<Asset> asset;
        try {
            // Loading another FontAsset can run its OnDataLoaded inside this call, while this file
            // is still marked as loading.
            asset = Engine::Get().Resources().Load(path);
        } catch (const DataError& e) {
            // Wraps the inner message, so a failure deep in the chain names each fallback on the
            // way to it.
            context.Fail("fallback '" + path + "' cannot be loaded: " + e.what());
        }
        if (!asset) context.Fail("no asset at resource path '" + path + "'");
        // Yields null for an asset of another type, such as a texture, which is then refused by
        // name.
        auto font = std::dynamic_pointer_cast<FontAsset>(asset);
        if (!font) context.Fail("fallback '" + path + "' is not a FontAsset");
        fallbacks.push_back(std::move(font));
    }
}

}  // namespace engine
