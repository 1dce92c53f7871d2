/*
 * Turns engine textures and glyph pages into GL textures and hands out their names, uploading
 * pixels again only when the version or sampling settings stored in an entry differ from the
 * caller's. A lookup that reaches an entry stamps it with the given frame number, and Prune later
 * deletes the entries whose stamp is too old. Images and glyph pages live in separate maps, and
 * only the image map draws on the pool of spare nodes. An upload leaves its texture bound. The
 * constructor and destructor make GL calls too, so both need a current context.
 */
#include "engine/backend/gl/internal/gl_texture_cache.h"

#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

namespace {

// Acts on the texture bound at the time, so Get binds first. The mipmapped filter needs the levels
// Get generates for bilinear textures; GL treats a texture without them as incomplete.
void SetSampling(const Texture& texture) {
    bool point = texture.filterMode == FilterMode::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Room made before any level runs, so textures first drawn mid-level take entries that exist.
constexpr size_t TEXTURES_WITH_ROOM = 256;
constexpr size_t SPARE_TEXTURES = 16;

// The two maps give up their nodes differently, so the caller passes `erase`, which must return
// the iterator after the removed entry. With oldestFrame 100, an entry last used in frame 99 goes
// and one used in frame 100 stays.
template <class Map, class Erase>
void PruneMap(Map& map, uint64_t oldestFrame, Erase erase) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.lastFrame >= oldestFrame) {
            ++it;
            continue;
        }
        // The entry holds the name as a plain number, so it has to be deleted in GL before the
        // entry is gone.
        glDeleteTextures(1, &it->second.name);
        it = erase(it);
    }
}

}  // namespace

GlTextureCache::GlTextureCache() {
    white = Solid(255, 255, 255);
    black = Solid(0, 0, 0);
    grey = Solid(128, 128, 128);
    textures.reserve(TEXTURES_WITH_ROOM);
    spareTextures.Prefill(textures, SPARE_TEXTURES, MapNodePool<Entries>::LargestKey, [](Entry&) {});
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : textures) glDeleteTextures(1, &e.name);
    for (auto& [id, e] : coverage) glDeleteTextures(1, &e.name);
    GLuint builtIns[] = {white, black, grey};
    glDeleteTextures(3, builtIns);
}

GLuint GlTextureCache::Solid(uint8_t r, uint8_t g, uint8_t b) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const uint8_t pixel[4] = {r, g, b, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

GLuint GlTextureCache::BuiltIn(std::string_view name) const {
    if (name == "black") return black;
    if (name == "grey" || name == "gray") return grey;
    return white;
}

GLuint GlTextureCache::Get(const Texture& texture, uint64_t frame) {
    // An empty texture gets the built-in white and no entry, so nothing is uploaded or counted for
    // it.
    if (texture.Width() <= 0 || texture.Height() <= 0) return white;
    auto found = textures.find(texture.Id());
    if (found == textures.end()) {
        found = spareTextures.Insert(textures, texture.Id());
        // Clears whatever an earlier use of the node left behind: name 0 makes the check below
        // miss, so a new GL name is generated.
        found->second = {};
    }
    Entry& e = found->second;
    e.lastFrame = frame;
    int filter = static_cast<int>(texture.filterMode);
    int wrap = static_cast<int>(texture.wrapMode);
    // A changed filter or wrap alone also takes the full upload path, because going from point to
    // bilinear needs mipmaps that were not built before.
    if (e.name && e.version == texture.Version() && e.filter == filter && e.wrap == wrap) return e.name;
    if (!e.name) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture rows run bottom-up, as GL expects, so no flip.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    // The smaller levels are computed from level 0, so this has to follow each new upload.
    if (texture.filterMode == FilterMode::Bilinear) glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling(texture);
    e.version = texture.Version();
    e.filter = filter;
    e.wrap = wrap;
    ++uploads;
    return e.name;
}

// Coverage becomes alpha under white, so glyphs take the vertex colour: by swizzle where GL has it,
// by widening the page to RGBA where it has not (WebGL 2).
void GlTextureCache::UploadCoverage(const AtlasPage& page) {
    // GL assumes rows padded to 4 bytes by default. A one-byte-per-pixel page 30 wide would then
    // be read in steps of 32 and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (GlContextHasSwizzle()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.size, page.size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     page.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        return;
    }
    expanded.resize(page.pixels.size() * 4);
    for (size_t i = 0; i < page.pixels.size(); ++i) {
        // Coverage 128 at i = 2 becomes bytes 8 to 11 holding 255, 255, 255, 128.
        expanded[i * 4] = expanded[i * 4 + 1] = expanded[i * 4 + 2] = 255;
        expanded[i * 4 + 3] = page.pixels[i];
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.size, page.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 expanded.data());
}

GLuint GlTextureCache::GetCoverage(uint64_t key, const AtlasPage& page, uint64_t frame) {
    // The first use of a key creates an entry with name 0, which marks it as fresh below.
    Entry& e = coverage[key];
    e.lastFrame = frame;
    if (e.name && e.version == page.version) return e.name;
    bool fresh = !e.name;
    if (fresh) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    UploadCoverage(page);
    // Sampling settings stay with the texture object, so later uploads leave them alone. GL's
    // default minifying filter expects mipmaps, which pages do not have.
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    e.version = page.version;
    ++uploads;
    return e.name;
}

void GlTextureCache::Prune(uint64_t oldestFrame) {
    PruneMap(textures, oldestFrame,
             [this](Entries::iterator it) { return spareTextures.Erase(textures, it); });
    PruneMap(coverage, oldestFrame, [this](Entries::iterator it) { return coverage.erase(it); });
}

// Reading resets the count. The built-in colours made by Solid are not part of it.
size_t GlTextureCache::TakeUploads() {
    size_t n = uploads;
    uploads = 0;
    return n;
}

}  // namespace engine
