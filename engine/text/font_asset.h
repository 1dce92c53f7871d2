// A font as the rest of the engine uses it: a face plus the fonts that fill in its missing glyphs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/text/font_face.h"

namespace engine {

class LoadContext;

// Data form (assets/resources/Fonts/NotoSans.json):
//   {"type": "FontAsset", "file": "NotoSans-Regular.ttf", "faceIndex": 0, "size": 64,
//    "fallbacks": ["Fonts/DejaVuSans"]}
// `file` is looked up beside the JSON file, then at the same place in the other resource or
// streaming folders (the build copies the Debian font files into generated-assets). The face opens
// when the asset loads; a missing or broken file refuses the asset with a DataError.
class FontAsset : public Asset {
public:
    std::string file;   // font file, relative to the folder of the asset's JSON
    int faceIndex = 0;  // face inside a collection (.ttc); 0 for single fonts
    int size = 64;      // pixel size glyphs are rasterised at by default (atlas sampling size)
    // Searched in order, each with its own fallbacks, for a glyph this face lacks. Callers may
    // replace the list at run time; a loop is walked once but keeps its fonts alive.
    std::vector<std::shared_ptr<FontAsset>> fallbacks;

    // A font made at run time from a file (tools, benchmarks); throws FontError.
    static std::shared_ptr<FontAsset> Create(const std::filesystem::path& fontFile, int faceIndex = 0,
                                             int size = 64);
    static std::shared_ptr<FontAsset> Create(std::shared_ptr<FontFace> face, int size = 64);

    // None until the asset has loaded.
    const std::shared_ptr<FontFace>& Face() const { return face; }
    // This font, then each fallback depth first, every font once (lists may loop at run time).
    std::vector<const FontAsset*> Chain() const;
    void Chain(std::vector<const FontAsset*>& out) const;
    // The first face of the chain that has a glyph for `codepoint`; none when no font has one.
    const FontFace* FaceFor(char32_t codepoint) const;
    // Of this font's own face; labels use it for their lines whichever font drew the glyphs.
    FontMetrics Metrics(float pixelSize) const;

private:
    friend void RegisterTextTypes();
    // The data hook: opens the file and loads the fallbacks named in data.
    void OnDataLoaded(LoadContext& context);
    std::filesystem::path ResolveFile(LoadContext& context) const;
    void AppendChain(std::vector<const FontAsset*>& chain) const;
    void LoadFallbacks(LoadContext& context);

    std::vector<std::string> fallbackPaths;  // resource paths as written in data
    std::shared_ptr<FontFace> face;
};

}  // namespace engine
