/*
 * Finds the largest one-coloured rectangle around the centre texel of a sprite's area and
 * remembers it. Find gathers the columns that rows share with the centre, once upwards and once
 * downwards, then tries every pairing of the two lists. Of puts a small set-associative cache in
 * front, checked by texture id, area and version. Find overwrites the shared up and down lists on
 * each call, so calls must not overlap.
 */
#include "engine/backend/gl/sprite_interiors.h"

#include <algorithm>
#include <cstring>

#include "engine/render/texture.h"

namespace engine {

namespace {

using Span = SpriteInteriors::Span;

class TexelRows {
public:
    TexelRows(const Texture& source, TexelRect within) : texture(source), area(within) {}

    // Reads the four bytes as one integer so that a whole texel compares at once. Nothing is
    // checked here: x and y must lie inside the texture.
    uint32_t At(int x, int y) const {
        uint32_t value;
        std::memcpy(&value, texture.Pixels().data() + (static_cast<size_t>(y) * texture.Width() + x) * 4, 4);
        return value;
    }

    // The run of `value` through column `x` of row `y`; empty when that texel differs.
    Span RunThrough(int x, int y, uint32_t value) const {
        if (At(x, y) != value) return {x, x};
        Span run{x, x + 1};
        while (run.left > area.x && At(run.left - 1, y) == value) --run.left;
        while (run.right < area.x + area.width && At(run.right, y) == value) ++run.right;
        return run;
    }

    // The columns rows `y`, `y + step`, ... share, for as long as they share any and for at most
    // `limit` rows: entry i is what the first i + 1 rows have in common.
    void Common(int x, int y, int step, uint32_t value, size_t limit, std::vector<Span>& common) const {
        // Spans only narrow as rows are added, so the search can stop at the first row that leaves
        // nothing in common.
        common.clear();
        Span shared{area.x, area.x + area.width};
        for (int row = y; row >= area.y && row < area.y + area.height && common.size() < limit; row += step) {
            Span run = RunThrough(x, row, value);
            shared = {std::max(shared.left, run.left), std::min(shared.right, run.right)};
            if (shared.Width() <= 0) break;
            common.push_back(shared);
        }
    }

private:
    const Texture& texture;
    TexelRect area;
};

// An area from x -2 with width 10 becomes x 0 with width 8. One wholly outside gets a width or
// height of zero or less, which Empty catches.
TexelRect ClipToTexture(TexelRect area, const Texture& texture) {
    int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    int x1 = std::min(area.x + area.width, texture.Width());
    int y1 = std::min(area.y + area.height, texture.Height());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SpriteInteriors::SpriteInteriors() {
    up.reserve(MAX_ROWS_EACH_WAY);
    down.reserve(MAX_ROWS_EACH_WAY);
}

TexelRect SpriteInteriors::Find(const Texture& texture, TexelRect area) {
    area = ClipToTexture(area, texture);
    if (area.Empty() || texture.Pixels().empty()) return {};
    TexelRows rows(texture, area);
    const int cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    const uint32_t centre = rows.At(cx, cy);
    // The centre row belongs to this list alone, so the list has at least one entry and the result
    // at least one texel.
    rows.Common(cx, cy, 1, centre, MAX_ROWS_EACH_WAY, up);
    rows.Common(cx, cy - 1, -1, centre, MAX_ROWS_EACH_WAY, down);
    // Rows cy .. cy + i above and cy - j .. cy - 1 below: every pair, the widest area wins.
    TexelRect best;
    long long bestArea = 0;
    for (size_t i = 0; i < up.size(); ++i) {
        // Here j counts the rows taken from below, and 0 means none. With i = 2 and j = 1 the
        // height is 4: rows cy - 1 to cy + 2.
        for (size_t j = 0; j <= down.size(); ++j) {
            Span both = j == 0 ? up[i]
                               : Span{std::max(up[i].left, down[j - 1].left),
                                      std::min(up[i].right, down[j - 1].right)};
            auto height = static_cast<int>(i + 1 + j);
            long long size = static_cast<long long>(both.Width()) * height;
            if (size <= bestArea) continue;
            bestArea = size;
            best = {both.left, cy - static_cast<int>(j), both.Width(), height};
        }
    }
    return best;
}

size_t SpriteInteriors::SetOf(uint64_t textureId, const TexelRect& area) {
    uint64_t h = textureId * 0x9E3779B97F4A7C15ull;
    for (int v : {area.x, area.y, area.width, area.height})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    return static_cast<size_t>(h >> 32) % SETS;
}

const TexelRect& SpriteInteriors::Of(const Texture& texture, TexelRect area) {
    const size_t set = SetOf(texture.Id(), area);
    Entry* ways = &entries[set * WAYS];
    for (size_t w = 0; w < WAYS; ++w) {
        Entry& e = ways[w];
        // The area is compared as the caller gave it, before Find clips it.
        if (!e.used || e.textureId != texture.Id() || !(e.area == area)) continue;
        // Changed pixels refresh the entry in place, so one texture and area never fill two ways
        // of a set.
        if (e.version != texture.Version()) {
            e.version = texture.Version();
            e.interior = Find(texture, area);
        }
        return e.interior;
    }
    // The ways are filled in turn from 0 to 3, so a full set gives up its oldest entry. The
    // reference returned earlier for that entry then shows another sprite's interior, so callers
    // should copy the result before asking again.
    Entry& replaced = ways[nextReplaced[set]];
    nextReplaced[set] = static_cast<uint8_t>((nextReplaced[set] + 1) % WAYS);
    replaced = {true, texture.Id(), texture.Version(), area, Find(texture, area)};
    return replaced.interior;
}

}  // namespace engine
