// Where a sprite's texels all share one colour. Smooth filtering there gives exactly that colour,
// so the canvas draws such an interior in plain colour: on a software renderer the texture
// lookups are most of what a large panel costs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// Texels from the texture's bottom-left corner.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const TexelRect&) const = default;
};

class SpriteInteriors {
public:
    // Rows searched above and below a sprite's centre; a taller interior is cut to them.
    static constexpr int MAX_ROWS_EACH_WAY = 1024;

    // Makes all the room it will use, so finding an interior when a sprite first shows
    // allocates nothing.
    SpriteInteriors();

    // The largest rectangle of `area` around its centre texel whose texels all equal that texel
    // (byte for byte, alpha included): at least that texel, empty only for an empty area. Kept
    // per texture and area until the texture's pixels change.
    const TexelRect& Of(const Texture& texture, TexelRect area);
    // The same, worked out afresh.
    TexelRect Find(const Texture& texture, TexelRect area);

    // Columns [left, right) of one row, or of several rows together.
    struct Span {
        int left = 0, right = 0;
        int Width() const { return right - left; }
    };

private:
    // More sprites than screens show, in sets found by a hash of the texture and area, so a
    // sprite's entry is found among a few; past a set's room its oldest is worked out again when
    // next seen.
    static constexpr size_t SETS = 64;
    static constexpr size_t WAYS = 4;

    struct Entry {
        bool used = false;
        uint64_t textureId = 0;
        uint64_t version = 0;
        TexelRect area;
        TexelRect interior;
    };
    static size_t SetOf(uint64_t textureId, const TexelRect& area);

    std::array<Entry, SETS * WAYS> entries;
    std::array<uint8_t, SETS> nextReplaced{};
    // What the rows above and below the centre have in common, from the centre out.
    std::vector<Span> up, down;
};

}  // namespace engine
