/*
 * Caches glyph bitmaps by packing them into square pages, each divided into horizontal shelves.
 * Add returns a stored glyph at once; otherwise it has the face draw into a shared buffer,
 * reserves a padded rectangle on the newest page or a fresh one, copies the pixels in and stores
 * the entry. If drawing fails or the glyph is too large, it throws before changing any page or
 * entry. References from Add and pointers from Find must be dropped at Clear.
 */
#include "engine/text/glyph_atlas.h"

#include <cstring>
#include <string>

namespace engine {

namespace {
// A glyph may open a new shelf rather than waste more than this share of a taller one.
constexpr float SHELF_FIT = 1.4f;
constexpr size_t SPARE_GLYPHS = 256;
constexpr size_t SHELVES_WITH_ROOM = 64;
}  // namespace

GlyphAtlas::GlyphAtlas(int pagePixels, int paddingPixels) : pageSize(pagePixels), padding(paddingPixels) {
    if (pageSize <= 0 || padding < 0 || padding * 2 >= pageSize) {
        throw FontError("glyph atlas pages of " + std::to_string(pageSize) + " px with " +
                        std::to_string(padding) + " px padding cannot hold glyphs");
    }
    spare.Prefill(
        glyphs, SPARE_GLYPHS,
        [](size_t i) {
            // Face ids count up from 1 and these count down from the top, so a filler key does not
            // meet a real one. They differ from each other because a std::map holds one entry per
            // key.
            return Key{UINT64_MAX - i, 0, 0};
        },
        [](AtlasGlyph&) {});
}

const AtlasGlyph* GlyphAtlas::Find(const FontFace& face, uint32_t glyph, int pixelSize) const {
    auto it = glyphs.find({face.Id(), glyph, pixelSize});
    return it == glyphs.end() ? nullptr : &it->second;
}

const AtlasGlyph& GlyphAtlas::Add(const FontFace& face, uint32_t glyph, int pixelSize) {
    const Key key{face.Id(), glyph, pixelSize};
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    face.Rasterize(glyph, pixelSize, raster);
    AtlasGlyph placed;
    placed.left = raster.left;
    placed.top = raster.top;
    placed.width = raster.width;
    placed.height = raster.height;
    // An inkless glyph is stored with page -1: the next request finds it, and it takes no page
    // space.
    if (raster.width == 0 || raster.height == 0) return Store(key, placed);

    const int w = raster.width + padding * 2;
    const int h = raster.height + padding * 2;
    if (w > pageSize || h > pageSize) {
        throw FontError("glyph " + std::to_string(glyph) + " of '" + face.File().string() + "' at " +
                        std::to_string(pixelSize) + " px is " + std::to_string(raster.width) + " x " +
                        std::to_string(raster.height) + " px, larger than an atlas page of " +
                        std::to_string(pageSize) + " px");
    }
    int x = 0;
    int y = 0;
    // Only the newest page takes glyphs: filling gaps in older ones would save little and cost a
    // search of every page per glyph.
    if (pages.empty() || !Reserve(pages.back(), w, h, x, y)) {
        PageState fresh;
        fresh.page.size = pageSize;
        // Padding is not written later, so it stays at zero coverage around each glyph.
        fresh.page.pixels.assign(static_cast<size_t>(pageSize) * static_cast<size_t>(pageSize), 0);
        fresh.shelves.reserve(SHELVES_WITH_ROOM);
        pages.push_back(std::move(fresh));
        // Cannot fail: w and h were checked against the page size, and an empty page has room for
        // a first shelf.
        Reserve(pages.back(), w, h, x, y);
    }
    Blit(pages.back(), raster, x + padding, y + padding);
    placed.page = static_cast<int>(pages.size()) - 1;
    placed.x = x + padding;
    placed.y = y + padding;
    const auto size = static_cast<float>(pageSize);
    // The padding is left out: on a 1024 px page a glyph 10 px wide at x = 1 spans 1/1024 to
    // 11/1024.
    placed.u0 = static_cast<float>(placed.x) / size;
    placed.v0 = static_cast<float>(placed.y) / size;
    placed.u1 = static_cast<float>(placed.x + placed.width) / size;
    placed.v1 = static_cast<float>(placed.y + placed.height) / size;
    return Store(key, placed);
}

const AtlasGlyph& GlyphAtlas::Store(const Key& key, const AtlasGlyph& placed) {
    AtlasGlyph& stored = spare.Insert(glyphs, key)->second;
    stored = placed;
    return stored;
}

// Picks the lowest shelf that fits, within SHELF_FIT: a rectangle 10 high may take a shelf of 13
// but not one of 15 while there is still height for a new shelf. x and y are set only on success.
bool GlyphAtlas::Reserve(PageState& state, int w, int h, int& x, int& y) const {
    Shelf* best = nullptr;
    for (Shelf& shelf : state.shelves) {
        if (shelf.height < h || shelf.usedWidth + w > pageSize) continue;
        if (static_cast<float>(shelf.height) > static_cast<float>(h) * SHELF_FIT) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        if (state.usedHeight + h > pageSize) {
            // No room for a new shelf: any shelf tall enough will do.
            for (Shelf& shelf : state.shelves) {
                if (shelf.height >= h && shelf.usedWidth + w <= pageSize) {
                    best = &shelf;
                    break;
                }
            }
            if (!best) return false;
        } else {
            state.shelves.push_back({state.usedHeight, h, 0});
            state.usedHeight += h;
            best = &state.shelves.back();
        }
    }
    x = best->usedWidth;
    y = best->y;
    best->usedWidth += w;
    return true;
}

void GlyphAtlas::Blit(PageState& state, const GlyphBitmap& bitmap, int x, int y) {
    for (int row = 0; row < bitmap.height; ++row) {
        uint8_t* out = state.page.pixels.data() +
                       static_cast<size_t>(y + row) * static_cast<size_t>(pageSize) + static_cast<size_t>(x);
        std::memcpy(out, bitmap.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width),
                    static_cast<size_t>(bitmap.width));
    }
    ++state.page.version;
    ++version;
}

void GlyphAtlas::Clear() {
    // Entries and pages go together, since a kept entry would name a rectangle on a page that is
    // gone.
    pages.clear();
    spare.Clear(glyphs);
    ++version;
}

}  // namespace engine
