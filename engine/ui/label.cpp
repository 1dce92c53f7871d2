/*
 * Turns a label's text into placed glyphs and then into textured quads, in stages that are redone
 * only as far as needed. Prepare splits the text into plain bytes, colour spans and inline
 * sprites; Layout shapes the plain text when its key has changed; Place positions and colours the
 * result on each call. BuildMeshParts starts from Layout and groups glyph quads by atlas page. The
 * stages share member lists, so Prepare must succeed before shaping, measuring or placing.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/text/font_asset.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace engine {

namespace {
constexpr const char* DEFAULT_FONT = "Fonts/Default";
constexpr const char* OBJECT_REPLACEMENT_UTF8 = "\xEF\xBF\xBC";  // INLINE_OBJECT_CHARACTER

// The share of the spare width that goes to the left of the text.
float AlignmentFraction(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0.0f;
        case TextAlignment::Center:
            return 0.5f;
        case TextAlignment::Right:
            return 1.0f;
    }
    return 0.0f;
}

void TrimLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
}
}  // namespace

// A font without a face counts as none and gives way to the default, which is loaded on first need
// and then kept.
const FontAsset* Label::ActiveFont() {
    if (font && font->Face()) return font.get();
    if (!defaultFont) defaultFont = Resources::Load<FontAsset>(DEFAULT_FONT);
    return defaultFont && defaultFont->Face() ? defaultFont.get() : nullptr;
}

std::shared_ptr<Sprite> Label::FindSprite(const std::string& name) const {
    if (spriteAtlas) {
        if (auto sprite = spriteAtlas->Find(name)) return sprite;
    }
    return SpriteAtlases::FindSprite(name);
}

bool Label::Prepare() {
    const FontAsset* active = ActiveFont();
    // Written as a negated comparison so that a NaN size is refused too.
    if (!active || !(fontSize > 0)) return false;
    // Compared field by field first: a label drawn every frame copies no text to find it unchanged.
    if (prepared && preparedKey.text == text && preparedKey.font == active &&
        preparedKey.fontSize == fontSize && preparedKey.richText == richText &&
        preparedKey.spriteAtlas == spriteAtlas.get())
        return true;
    // Into the lists kept from the last change: a counter's label changes its text often.
    if (richText) {
        RichText::Parse(text, Color::White(), runs);
    } else {
        // Plain text becomes a single untagged run, so the loop below serves both cases.
        runs.resize(1);
        runs[0].kind = RichTextRun::Kind::Text;
        runs[0].text.assign(text);
        runs[0].color = Color::White();
        runs[0].tagged = false;
    }
    plain.clear();
    spans.clear();
    sprites.clear();
    spriteAdvances.clear();
    metrics = active->Metrics(fontSize);
    float spriteHeight = metrics.ascender - metrics.descender;
    for (const RichTextRun& run : runs) {
        // The span starts at the byte offset reached before the run is appended. Starts therefore
        // never decrease, which the binary search in GlyphColor relies on.
        spans.push_back({static_cast<uint32_t>(plain.size()), run.tagged, run.color});
        if (run.kind == RichTextRun::Kind::Sprite) {
            std::shared_ptr<Sprite> sprite = FindSprite(run.text);
            if (!sprite) Log::Warning("Label '" + Name() + "': no sprite named '" + run.text + "'", "[UI]");
            Vec4 pixels = sprite ? sprite->TextureRect() : Vec4{};
            // A missing sprite still takes its slot, with zero advance, so that both lists stay in
            // step with the placeholders in the plain text.
            sprites.push_back(sprite);
            // Scaled to the line's height: with ascender 16 and descender -4 the height is 20, so
            // a 64 x 32 sprite advances 40.
            spriteAdvances.push_back(pixels.w > 0 ? spriteHeight * pixels.z / pixels.w : 0.0f);
            plain += OBJECT_REPLACEMENT_UTF8;
        } else {
            plain += run.text;
        }
    }
    preparedKey.text.assign(text);
    preparedKey.font = active;
    preparedKey.fontSize = fontSize;
    preparedKey.richText = richText;
    preparedKey.spriteAtlas = spriteAtlas.get();
    prepared = true;
    // ShapeKey holds neither text nor font size, so without this Layout would keep the shape of
    // the old text.
    hasShape = false;
    return true;
}

// Refills one kept settings object, so the returned reference holds these values only until the
// next call. The sprite advances come from the last Prepare.
const TextLayoutSettings& Label::Settings(float maxWidth) {
    layoutSettings.fontSize = fontSize;
    layoutSettings.maxWidth = maxWidth;
    layoutSettings.lineSpacing = lineSpacing;
    layoutSettings.alignment = alignment;
    layoutSettings.language.assign(language);
    layoutSettings.objectAdvances.assign(spriteAdvances.begin(), spriteAdvances.end());
    return layoutSettings;
}

Color Label::GlyphColor(uint32_t cluster, Color drawColor) const {
    // Finds the first span starting after the byte; the one before it covers the byte. With spans
    // at 0, 6 and 10, byte 7 finds 10 and steps back to 6. Where an empty run shares a start with
    // the next, the later span wins.
    auto after = std::upper_bound(spans.begin(), spans.end(), cluster,
                                  [](uint32_t byte, const ColorSpan& span) { return byte < span.byteStart; });
    if (after == spans.begin() || !std::prev(after)->tagged) return drawColor;
    // A colour tag sets the hue; fades of the label and its groups still apply.
    Color tag = std::prev(after)->color;
    // The tag replaces the label's own red, green and blue while tint still multiplies them;
    // drawColor.a brings in the alpha of colour, tint and groups.
    return {tag.r * tint.r, tag.g * tint.g, tag.b * tint.b, tag.a * drawColor.a};
}

// Returns the label's own layout object, which the next call overwrites. Without a usable font or
// size it is emptied, so no old glyphs remain.
const LabelLayout& Label::Layout() {
    Rect rect = GetRectTransform().LocalRect();
    if (!Prepare()) {
        layout = {};
        return layout;
    }
    // Unwrapped text uses width 0, so resizing its rectangle moves the text without shaping it
    // again.
    ShapeKey key{wordWrapping ? std::max(rect.width, 0.0f) : 0.0f, lineSpacing, alignment, language};
    if (!hasShape || !(key == shapedKey)) {
        // Laid out again in the layout this label last made, unless someone else still holds it.
        layout.shaped.reset();
        // The placed layout's share has just been dropped, so a count above one means a holder
        // outside this label; that holder keeps its old text layout and a new one is made.
        if (!shaped || shaped.use_count() > 1) shaped = std::make_shared<TextLayout>();
        LayoutText(plain, *ActiveFont(), Settings(key.maxWidth), *shaped);
        shapedKey = key;
        hasShape = true;
    }
    // Runs even when the shape is kept, because the rectangle's position, vertical alignment and
    // colours are not part of the key.
    Place(rect);
    return layout;
}

void Label::Place(const Rect& rect) {
    const TextLayout& t = *shaped;
    layout.glyphs.clear();
    layout.size = t.size;
    layout.fontSize = fontSize;
    layout.shaped = shaped;

    // Rectangles grow upward while layout y grows downward, hence the subtraction for each glyph.
    // For a rectangle from -50 to 50 and text 40 high, top is 50, or 20 for Middle, or -10 for
    // Bottom.
    float top = rect.y + rect.height;
    if (verticalAlignment == VerticalAlignment::Middle) top = rect.Center().y + t.size.y * 0.5f;
    if (verticalAlignment == VerticalAlignment::Bottom) top = rect.y + t.size.y;
    // Wrapped lines are aligned by the layout within the rectangle's width; unwrapped ones within
    // the widest line, which is then aligned in the rectangle.
    float left = rect.x;
    // With a rectangle 200 wide and a widest line of 120, Right shifts the text by 80. Wider text
    // gives a negative shift, so centred text overflows equally on both sides.
    if (shapedKey.maxWidth <= 0) left += (rect.width - t.size.x) * AlignmentFraction(alignment);

    Color drawColor = DrawColor();
    for (const PositionedGlyph& g : t.glyphs) {
        LabelGlyph out;
        out.origin = {left + g.x, top - g.y};
        out.line = g.line;
        out.color = GlyphColor(g.cluster, drawColor);
        if (g.objectIndex >= 0) {
            auto index = static_cast<size_t>(g.objectIndex);
            // A sprite that was not found draws nothing, but its line still holds the placeholder.
            if (index >= sprites.size() || !sprites[index]) continue;
            out.sprite = sprites[index];
            // The sprite stands on the descender line and reaches the ascender, the same height
            // its advance was worked out from.
            out.spriteRect = {out.origin.x, out.origin.y + metrics.descender, g.advance,
                              metrics.ascender - metrics.descender};
        } else {
            out.face = g.face;
            out.glyph = g.glyph;
        }
        layout.glyphs.push_back(std::move(out));
    }
    // Each line's text goes into the string kept from the last placing, so an unchanged label
    // placed again every frame allocates nothing.
    layout.lines.resize(t.lines.size());
    for (size_t i = 0; i < t.lines.size(); ++i) {
        std::string& lineText = layout.lines[i];
        // Byte ranges refer to the plain text, so tags are absent and inline sprites appear as
        // their placeholder.
        lineText.assign(plain, t.lines[i].byteStart, t.lines[i].byteEnd - t.lines[i].byteStart);
        TrimLineEnd(lineText);
    }
}

// Measures with width 0, so the result is the unwrapped size even when wordWrapping is on, and the
// current layout is left alone.
Vec2 Label::PreferredSize() {
    if (!Prepare()) return {};
    return MeasureText(plain, *ActiveFont(), Settings(0.0f));
}

namespace {

// The next part of `out`, reusing an entry (and its mesh's room) left from an earlier build.
LabelMesh& NextPart(std::vector<LabelMesh>& out, size_t& used, int atlasPage) {
    // Growing the list may move its entries, so a part returned earlier must not be used after
    // this call.
    if (used == out.size()) out.emplace_back();
    LabelMesh& part = out[used++];
    part.atlasPage = atlasPage;
    part.texture.reset();
    part.mesh.Clear();
    return part;
}

}  // namespace

void Label::BuildMeshes(GlyphAtlas& atlas, float pixelScale, std::vector<LabelMesh>& out) {
    // Entries beyond the returned count are leftovers from an earlier, larger build; here they are
    // cut off, while BuildMeshParts leaves them in place for reuse.
    out.resize(BuildMeshParts(atlas, pixelScale, out));
}

size_t Label::BuildMeshParts(GlyphAtlas& atlas, float pixelScale, std::vector<LabelMesh>& out) {
    size_t used = 0;
    const LabelLayout& laid = Layout();
    // Glyphs are rasterised at screen size and scaled back by unit. Font size 24 at scale 1.5
    // gives 36 pixels and a unit of 2/3, so a glyph 18 pixels wide covers 12 units. The minimum of
    // 1 keeps the division valid for tiny scales.
    int rasterSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    float unit = fontSize / static_cast<float>(rasterSize);
    for (const LabelGlyph& g : laid.glyphs) {
        if (g.sprite) {
            Vec4 uv = g.sprite->UvRect();
            const Rect& r = g.spriteRect;
            // Inline sprites keep their own colours and take only the alpha, so they fade with the
            // text.
            Color c{1, 1, 1, g.color.a};
            // Each sprite gets its own part. Page -1 keeps the page search below from adding
            // glyphs to it, since only pages from 0 up reach that search.
            LabelMesh& part = NextPart(out, used, -1);
            part.texture = g.sprite->texture;
            part.mesh.AddQuad({{r.Min(), {uv.x, uv.y}, c},
                               {{r.x, r.y + r.height}, {uv.x, uv.w}, c},
                               {r.Max(), {uv.z, uv.w}, c},
                               {{r.x + r.width, r.y}, {uv.z, uv.y}, c}});
            continue;
        }
        const AtlasGlyph* a = nullptr;
        try {
            // A glyph that raises a font error is logged and skipped, and the rest of the label is
            // still built.
            a = &atlas.Add(*g.face, g.glyph, rasterSize);
        } catch (const FontError& e) {
            Log::Warning(std::string("Label '") + Name() + "': " + e.what(), "[UI]");
            continue;
        }
        if (a->page < 0) continue;
        // One part per atlas page; a label touches a page or two, so a scan beats a map.
        LabelMesh* page = nullptr;
        for (size_t i = 0; i < used && !page; ++i) {
            if (out[i].atlasPage == a->page) page = &out[i];
        }
        if (!page) page = &NextPart(out, used, a->page);
        // The atlas gives left and top as pixel offsets from the glyph origin to the bitmap's left
        // and upper edges, so the lower edge is found by subtracting the height.
        float x0 = g.origin.x + static_cast<float>(a->left) * unit;
        float y1 = g.origin.y + static_cast<float>(a->top) * unit;
        float x1 = x0 + static_cast<float>(a->width) * unit;
        float y0 = y1 - static_cast<float>(a->height) * unit;
        // Atlas rows run top to bottom, so v0 is the glyph's top edge.
        page->mesh.AddQuad({{{x0, y0}, {a->u0, a->v1}, g.color},
                            {{x0, y1}, {a->u0, a->v0}, g.color},
                            {{x1, y1}, {a->u1, a->v0}, g.color},
                            {{x1, y0}, {a->u1, a->v1}, g.color}});
    }
    return used;
}

}  // namespace engine
