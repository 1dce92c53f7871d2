/*
 * Lays text out in stages that share one per-thread builder. The bytes are decoded into a filtered
 * list of characters, which is cut into paragraphs. Each paragraph gets embedding levels, is split
 * into runs, shaped whole and wrapped using the shaped advances; its lines are then emitted in
 * visual order, with a run shaped again only where a line cut would change its glyphs. Alignment
 * comes last, because it may need the widest line. Character indices always refer to the filtered
 * list, and are turned back into byte offsets only when results are written.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/font_asset.h"
#include "engine/text/internal/arabic_forms.h"
#include "engine/text/internal/bidi_levels.h"
#include "engine/text/internal/itemizer.h"
#include "engine/text/internal/line_breaker.h"
#include "engine/text/internal/run_shaper.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {
using namespace text_internal;

bool IsParagraphSeparator(uint32_t cp) {
    return cp == '\n' || cp == 0x2028 || cp == 0x2029;
}

// Control characters draw nothing (a carriage return before a line feed among them).
bool IsDropped(uint32_t cp) {
    return (cp < 0x20 && cp != '\n' && cp != '\t') || (cp >= 0x7F && cp < 0xA0);
}

// The text as laid out: code points with their byte offsets and inline object numbers.
struct Source {
    std::vector<uint32_t> cps;
    std::vector<uint32_t> bytes;     // where each character starts in the text
    std::vector<uint32_t> byteEnds;  // and where it ends
    std::vector<int> objects;        // per character, -1 unless it is an inline object
};

// Filters and numbers the characters. The byte offsets are copied along because dropped characters
// make list positions and text positions drift apart: in "a\r\nb" the line feed is character 1 but
// byte 2.
void Prepare(std::string_view utf8, DecodedText& decoded, Source& source) {
    DecodeUtf8(utf8, decoded);
    source.cps.clear();
    source.bytes.clear();
    source.byteEnds.clear();
    source.objects.clear();
    int objectCount = 0;
    for (size_t i = 0; i < decoded.codepoints.size(); ++i) {
        uint32_t cp = decoded.codepoints[i];
        if (IsDropped(cp)) continue;
        if (cp == '\t') cp = ' ';
        source.cps.push_back(cp);
        source.bytes.push_back(decoded.byteOffsets[i]);
        // Reads one entry past the character, so the decoder's offsets must hold one more entry
        // than its code points.
        source.byteEnds.push_back(decoded.byteOffsets[i + 1]);
        // Objects are numbered in text order, which is the order objectAdvances is indexed in.
        source.objects.push_back(cp == INLINE_OBJECT_CHARACTER ? objectCount++ : -1);
    }
}

// One per thread, kept from layout to layout with every list it works in, so laying out a label
// whose text changed allocates nothing once the lists have grown to the text's size.
class LayoutBuilder {
public:
    void Build(std::string_view utf8, const FontAsset& font, const TextLayoutSettings& layoutSettings,
               TextLayout& out) {
        // These two pointers are borrowed from the caller and are replaced at the start of every
        // Build; the helpers below read them instead of taking parameters.
        settings = &layoutSettings;
        layout = &out;
        font.Chain(chain);
        shaper.SetLanguage(layoutSettings.language);
        FontMetrics metrics = font.Metrics(layoutSettings.fontSize);
        out.glyphs.clear();
        out.lines.clear();
        out.faces.clear();
        out.size = {};
        out.ascender = metrics.ascender;
        out.descender = metrics.descender;
        out.lineHeight = metrics.lineHeight * layoutSettings.lineSpacing;
        Prepare(utf8, decoded, source);
        // Empty text, or text of dropped characters only, leaves no lines and a zero size, but the
        // font metrics above are already filled in. EmitLine relies on this return, since it reads
        // the last character's byte end.
        if (source.cps.empty()) return;
        size_t start = 0;
        // Runs one step past the last character so the final paragraph is closed without a
        // separator. "a\nb" gives [0, 1) and [2, 3); "a\n" gives [0, 1) and the empty [2, 2), so a
        // trailing line feed adds a line.
        for (size_t i = 0; i <= source.cps.size(); ++i) {
            if (i < source.cps.size() && !IsParagraphSeparator(source.cps[i])) continue;
            LayoutParagraph(start, i);
            start = i + 1;
        }
        Align();
    }

private:
    struct Paragraph {
        size_t start = 0;
        size_t end = 0;
        bool visual = false;  // already in visual order (shaped Arabic): laid out as it stands
        bool rightToLeft = false;
        std::vector<TextRun> runs;
        // Per run; entries past the runs' count keep their room for later paragraphs.
        std::vector<std::vector<ShapedGlyph>> shaped;
    };

    void LayoutParagraph(size_t start, size_t end) {
        Paragraph& p = paragraph;
        p.start = start;
        p.end = end;
        const uint32_t* text = source.cps.data();
        p.visual = IsShapedArabic(text + start, end - start);
        if (p.visual) {
            // Level 0 throughout keeps the shaper and the reordering from turning the text round a
            // second time, while the paragraph is still reported as right to left.
            bidi.levels.assign(end - start, 0);
            bidi.rightToLeft = true;
        } else {
            ResolveBidiLevels(text + start, end - start, settings->direction, bidi);
        }
        p.rightToLeft = bidi.rightToLeft;
        Itemize(text, start, end, bidi.levels.data(), chain, !p.visual, p.runs);
        // Only ever grown, so there may be more glyph lists than runs; loops must go by the number
        // of runs.
        if (p.shaped.size() < p.runs.size()) p.shaped.resize(p.runs.size());
        for (size_t r = 0; r < p.runs.size(); ++r) {
            p.shaped[r].clear();
            ShapeRun(p.runs[r], start, end, p.shaped[r]);
        }
        BreakParagraph(p, lines);
        if (lines.empty()) lines.push_back({0, 0});  // an empty paragraph still takes a line
        for (const LineRange& line : lines) EmitLine(p, line);
    }

    void ShapeRun(const TextRun& run, size_t contextStart, size_t contextEnd, std::vector<ShapedGlyph>& out) {
        if (run.font < 0) {
            ShapedGlyph box;
            // The box carries the index of its character, so wrapping and byte offsets treat it
            // like any shaped glyph.
            box.index = static_cast<uint32_t>(run.start);
            box.object = source.objects[run.start];
            const auto object = static_cast<size_t>(box.object);
            box.advance = object < settings->objectAdvances.size() ? settings->objectAdvances[object]
                                                                   : settings->fontSize;
            out.push_back(box);
            return;
        }
        const FontFace& face = *chain[static_cast<size_t>(run.font)]->Face();
        shaper.Shape(face, settings->fontSize, source.cps.data(), contextStart, contextEnd, run.start,
                     run.end, run.level % 2 == 1, run.script, out);
    }

    // Lines of the paragraph, in paragraph-relative indices.
    void BreakParagraph(const Paragraph& p, std::vector<LineRange>& out) {
        const size_t count = p.end - p.start;
        advances.assign(count, 0.f);
        // One entry per boundary, not per character: entry i is the cut before character i, and
        // the last is the end of the paragraph.
        splittable.assign(count + 1, false);
        splittable[0] = splittable[count] = true;
        for (size_t r = 0; r < p.runs.size(); ++r) {
            splittable[p.runs[r].start - p.start] = true;
            for (const ShapedGlyph& g : p.shaped[r]) {
                // A cluster's glyphs add up on its first character. If three characters form one
                // ligature 18 wide, they get 18, 0 and 0, and only the first may be cut before.
                advances[g.index - p.start] += g.advance;
                splittable[g.index - p.start] = true;
            }
        }
        const uint32_t* text = source.cps.data() + p.start;
        if (!p.visual) {
            BreakLines(text, advances.data(), count, splittable, settings->maxWidth, out);
            return;
        }

        // Visual order puts the start of the text at the right: fill lines from the end.
        reversedText.assign(text, text + count);
        std::reverse(reversedText.begin(), reversedText.end());
        std::reverse(advances.begin(), advances.end());
        // With count + 1 entries, reversing sends boundary i to count - i, which keeps each cut
        // between the same two characters.
        std::reverse(splittable.begin(), splittable.end());
        BreakLines(reversedText.data(), advances.data(), count, splittable, settings->maxWidth, out);
        // Maps back to the unreversed text: with 10 characters, the reversed line [0, 4) is [6,
        // 10). The first line therefore holds the end of the stored text.
        for (LineRange& line : out) line = {count - line.end, count - line.start};
    }

    void EmitLine(const Paragraph& p, const LineRange& range) {
        const size_t start = p.start + range.start;
        const size_t end = p.start + range.end;
        TextLine line;
        line.firstGlyph = layout->glyphs.size();
        // The line is appended only at the end of this function, so the current size is its own
        // number, counted across all paragraphs.
        line.baseline = layout->ascender + static_cast<float>(layout->lines.size()) * layout->lineHeight;
        // An empty line sits where its paragraph starts (or at the end of the text).
        line.byteStart = start < source.cps.size() ? source.bytes[start] : source.byteEnds.back();
        line.byteEnd = end > start ? source.byteEnds[end - 1] : line.byteStart;
        line.rightToLeft = p.rightToLeft;

        pieces.clear();
        levels.clear();
        for (size_t r = 0; r < p.runs.size(); ++r) {
            // Keeps the part of each run that lies on this line. The order computed below indexes
            // these pieces, not the paragraph's runs, so pieces and levels must grow together.
            const size_t pieceStart = std::max(p.runs[r].start, start);
            const size_t pieceEnd = std::min(p.runs[r].end, end);
            if (pieceStart >= pieceEnd) continue;
            pieces.push_back({r, pieceStart, pieceEnd});
            levels.push_back(p.runs[r].level);
        }
        float pen = 0;
        VisualOrder(levels, order);
        for (size_t k : order) {
            const Piece& piece = pieces[k];
            const TextRun& run = p.runs[piece.run];
            const std::vector<ShapedGlyph>& whole = p.shaped[piece.run];
            const std::vector<ShapedGlyph>* glyphs = &whole;
            if (piece.start != run.start || piece.end != run.end) {
                glyphs = &reshaped;
                reshaped.clear();
                if (SafeToCut(whole, piece.start, run) && SafeToCut(whole, piece.end, run)) {
                    Slice(whole, piece.start, piece.end, reshaped);
                } else {
                    // Letters at the cut may join differently (Arabic): shape the piece again.
                    TextRun part = run;
                    part.start = piece.start;
                    part.end = piece.end;
                    // The line is passed as the context here, not the paragraph, so letters at the
                    // cut no longer join to text that went to another line.
                    ShapeRun(part, start, end, reshaped);
                }
            }
            pen = Place(*glyphs, run, line, pen);
        }
        line.glyphCount = layout->glyphs.size() - line.firstGlyph;
        // Taken from the glyphs actually placed, since a piece shaped again may differ in width
        // from the advances the line was broken with.
        line.width = pen;
        layout->lines.push_back(line);
    }

    // Whether the run's glyphs may be cut before character `at` without shaping again.
    static bool SafeToCut(const std::vector<ShapedGlyph>& glyphs, size_t at, const TextRun& run) {
        if (at == run.start || at == run.end) return true;
        bool found = false;
        for (const ShapedGlyph& g : glyphs) {
            if (g.index != at) continue;
            if (g.unsafeToBreak) return false;
            found = true;
        }
        return found;
    }

    static void Slice(const std::vector<ShapedGlyph>& glyphs, size_t start, size_t end,
                      std::vector<ShapedGlyph>& out) {
        // Filters without sorting, so the glyphs keep their visual order in right-to-left runs
        // too, where indices fall from left to right.
        for (const ShapedGlyph& g : glyphs) {
            if (g.index >= start && g.index < end) out.push_back(g);
        }
    }

    float Place(const std::vector<ShapedGlyph>& glyphs, const TextRun& run, const TextLine& line, float pen) {
        const FontAsset* font = run.font >= 0 ? chain[static_cast<size_t>(run.font)] : nullptr;
        if (font) KeepFace(font->Face());
        for (const ShapedGlyph& g : glyphs) {
            PositionedGlyph out;
            out.face = font ? font->Face().get() : nullptr;
            out.glyph = g.glyph;
            out.x = pen + g.xOffset;
            // The offset is measured upwards while layout y grows downwards, hence the
            // subtraction.
            out.y = line.baseline - g.yOffset;
            out.advance = g.advance;
            out.cluster = source.bytes[g.index];
            out.line = static_cast<int>(layout->lines.size());
            out.objectIndex = g.object;
            layout->glyphs.push_back(out);
            pen += g.advance;
        }
        return pen;
    }

    void KeepFace(const std::shared_ptr<FontFace>& face) {
        // A linear search is used so that each face is held once, however many runs use it.
        if (std::find(layout->faces.begin(), layout->faces.end(), face) == layout->faces.end())
            layout->faces.push_back(face);
    }

    void Align() {
        TextLayout& out = *layout;
        float widest = 0;
        for (const TextLine& line : out.lines) widest = std::max(widest, line.width);
        // Without a wrap width the widest line is the box, so that line stays at 0 and shorter
        // ones move against it.
        const float box = settings->maxWidth > 0 ? settings->maxWidth : widest;
        for (TextLine& line : out.lines) {
            if (settings->alignment == TextAlignment::Center) line.x = (box - line.width) * 0.5f;
            if (settings->alignment == TextAlignment::Right) line.x = box - line.width;
            if (line.x == 0) continue;
            for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
                out.glyphs[i].x += line.x;
        }
        const auto lineCount = static_cast<float>(out.lines.size());
        out.size = {widest, (lineCount - 1) * out.lineHeight + out.ascender - out.descender};
    }

    struct Piece {
        size_t run;
        size_t start;
        size_t end;
    };

    // The layout being built and what it is built from, for the length of one Build.
    const TextLayoutSettings* settings = nullptr;
    TextLayout* layout = nullptr;
    std::vector<const FontAsset*> chain;
    RunShaper shaper{""};
    // Kept from layout to layout.
    DecodedText decoded;
    Source source;
    Paragraph paragraph;
    BidiLevels bidi;
    std::vector<LineRange> lines;
    std::vector<float> advances;
    std::vector<bool> splittable;
    std::vector<uint32_t> reversedText;
    std::vector<Piece> pieces;
    std::vector<uint8_t> levels;
    std::vector<size_t> order;
    std::vector<ShapedGlyph> reshaped;
};

LayoutBuilder& Builder() {
    // Each thread has its own builder, so layouts on different threads share neither the working
    // lists nor the HarfBuzz buffer.
    thread_local LayoutBuilder builder;
    return builder;
}

}  // namespace

TextLayout LayoutText(std::string_view utf8, const FontAsset& font, const TextLayoutSettings& settings) {
    TextLayout out;
    LayoutText(utf8, font, settings, out);
    return out;
}

void LayoutText(std::string_view utf8, const FontAsset& font, const TextLayoutSettings& settings,
                TextLayout& out) {
    if (!font.Face()) throw FontError("font asset '" + font.ResourcePath() + "' has no face loaded");
    // Written as a negation so that NaN is caught along with zero and negative sizes.
    if (!(settings.fontSize > 0)) {
        out = {};
        return;
    }
    Builder().Build(utf8, font, settings, out);
}

Vec2 MeasureText(std::string_view utf8, const FontAsset& font, const TextLayoutSettings& settings) {
    // Kept between calls for its storage. Its glyphs still hold face pointers after the faces are
    // released, so nothing may read them before the next layout clears them.
    thread_local TextLayout measured;
    LayoutText(utf8, font, settings, measured);
    measured.faces.clear();  // holds no face past the call
    return measured.size;
}

}  // namespace engine
