// Rasterised glyphs packed into 8-bit pages in memory, for a renderer to upload as textures.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/map_node_pool.h"

#include "engine/text/font_face.h"

namespace engine {

struct AtlasGlyph {
    int page = -1;  // -1 for glyphs that draw nothing (spaces)
    int x = 0;      // pixel rectangle in the page, first row at y
    int y = 0;
    int width = 0;
    int height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the same rectangle in texture coordinates
    int left = 0;                          // bitmap offset from the pen position at the raster size
    int top = 0;                           // from the baseline up to the first row
};

struct AtlasPage {
    int size = 0;                 // width and height in pixels
    std::vector<uint8_t> pixels;  // coverage, size * size, row 0 first
    uint64_t version = 0;         // bumped whenever pixels change
};

// Glyphs are keyed by face, glyph index and pixel size, rasterised on first request and never
// moved, so UV rectangles stay valid until Clear. Pages fill with shelves of similar height.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024, int padding = 1);

    // Throws FontError when the glyph cannot be rendered or is larger than a page.
    const AtlasGlyph& Add(const FontFace& face, uint32_t glyph, int pixelSize);
    // None when the glyph has not been added.
    const AtlasGlyph* Find(const FontFace& face, uint32_t glyph, int pixelSize) const;

    int PageSize() const { return pageSize; }
    int PageCount() const { return static_cast<int>(pages.size()); }
    const AtlasPage& Page(int index) const { return pages.at(static_cast<size_t>(index)).page; }
    size_t GlyphCount() const { return glyphs.size(); }
    // Changes whenever any page does (Clear included); a renderer compares it to know whether
    // to upload anything.
    uint64_t Version() const { return version; }
    // Forgets every glyph and page; the version keeps counting.
    void Clear();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct PageState {
        AtlasPage page;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
    };
    using Key = std::tuple<uint64_t, uint32_t, int>;

    // Finds room for a w x h rectangle (padding included); false when the page is full.
    bool Reserve(PageState& state, int w, int h, int& x, int& y) const;
    void Blit(PageState& state, const GlyphBitmap& bitmap, int x, int y);
    const AtlasGlyph& Store(const Key& key, const AtlasGlyph& placed);

    using Glyphs = std::map<Key, AtlasGlyph>;

    int pageSize;
    int padding;
    std::vector<PageState> pages;
    Glyphs glyphs;
    uint64_t version = 0;
    // A glyph first drawn mid-level (a counter's next digit) is rasterised into kept storage and
    // takes an entry made beforehand.
    GlyphBitmap raster;
    MapNodePool<Glyphs> spare;
};

}  // namespace engine
