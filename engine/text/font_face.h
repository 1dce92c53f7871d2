// One face of a font file (TTF, OTF, or one member of a TTC), read by FreeType and HarfBuzz.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A font file that cannot be used; the message names the file and what is wrong with it.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Vertical metrics at one pixel size; y grows up from the baseline.
struct FontMetrics {
    float ascender = 0;    // top of the tallest glyphs above the baseline
    float descender = 0;   // bottom below the baseline, negative
    float lineHeight = 0;  // baseline to baseline, the font's own line gap included
};

// 8-bit coverage of one glyph, rows top to bottom.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                 // from the pen position to the bitmap's left edge
    int top = 0;                  // from the baseline up to the bitmap's top row
    std::vector<uint8_t> pixels;  // width * height
};

// Sizes are given per call: shaping works in font units scaled to the size asked for, and the
// rasteriser is set to each size on demand, so one face serves every label size.
class FontFace {
public:
    // Throws FontError naming the file when it is missing, not a font, has no Unicode map or no
    // face `faceIndex`.
    static std::shared_ptr<FontFace> Load(const std::filesystem::path& file, int faceIndex = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::filesystem::path& File() const { return file; }
    int FaceIndex() const { return faceIndex; }
    // Unique per loaded face for the life of the program; keys glyph caches.
    uint64_t Id() const { return id; }
    std::string FamilyName() const;
    int UnitsPerEm() const;
    int GlyphCount() const;

    // 0 (the font's "missing" glyph) when the face has no glyph for `codepoint`.
    uint32_t GlyphIndex(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }
    FontMetrics Metrics(float pixelSize) const;
    // Unhinted horizontal advance, as shaping uses it.
    float Advance(uint32_t glyph, float pixelSize) const;
    // Throws FontError when FreeType cannot render the glyph.
    GlyphBitmap Rasterize(uint32_t glyph, int pixelSize) const;
    // The same into `out`'s storage.
    void Rasterize(uint32_t glyph, int pixelSize, GlyphBitmap& out) const;

    struct Impl;
    // The FreeType and HarfBuzz objects, for the shaper inside this module.
    Impl& Internals() const { return *impl; }

private:
    FontFace(std::filesystem::path file, int faceIndex, std::unique_ptr<Impl> impl);

    std::filesystem::path file;
    int faceIndex = 0;
    uint64_t id = 0;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
