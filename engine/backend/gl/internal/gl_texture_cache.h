// Textures on the GPU, uploaded again only when a texture's change counter moves.
#pragma once

#include "engine/backend/gl/gl_api.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/map_node_pool.h"

namespace engine {

class Texture;
struct AtlasPage;

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of `texture`, uploading it first when new or changed; counts uploads.
    GLuint Get(const Texture& texture, uint64_t frame);
    // A glyph page: 8-bit coverage read as white with that alpha. `key` names the page for the
    // life of the program.
    GLuint GetCoverage(uint64_t key, const AtlasPage& page, uint64_t frame);
    // "white", "black" or "grey" (what shaders fall back on); white for any other name.
    GLuint BuiltIn(std::string_view name) const;
    void Prune(uint64_t oldestFrame);
    // Uploads since the last call.
    size_t TakeUploads();

private:
    struct Entry {
        GLuint name = 0;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
        int filter = -1;
        int wrap = -1;
    };
    static GLuint Solid(uint8_t r, uint8_t g, uint8_t b);
    void UploadCoverage(const AtlasPage& page);

    using Entries = std::unordered_map<uint64_t, Entry>;

    Entries textures;  // by texture id
    Entries coverage;  // by page key
    // Entries of pruned textures, for textures first drawn mid-level.
    MapNodePool<Entries> spareTextures;
    GLuint white = 0, black = 0, grey = 0;
    size_t uploads = 0;
    // White pixels with the coverage as alpha, where the context has no texture swizzle.
    std::vector<uint8_t> expanded;
};

}  // namespace engine
