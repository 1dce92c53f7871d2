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

Source Prepare(std::string_view utf8) {
    DecodedText decoded = DecodeUtf8(utf8);
    Source source;
    source.cps.reserve(decoded.codepoints.size());
    source.bytes.reserve(decoded.codepoints.size());
    source.byteEnds.reserve(decoded.codepoints.size());
    int objectCount = 0;
    for (size_t i = 0; i < decoded.codepoints.size(); ++i) {
        uint32_t cp = decoded.codepoints[i];
        if (IsDropped(cp)) continue;
        if (cp == '\t') cp = ' ';
        source.cps.push_back(cp);
        source.bytes.push_back(decoded.byteOffsets[i]);
        source.byteEnds.push_back(decoded.byteOffsets[i + 1]);
        source.objects.push_back(cp == INLINE_OBJECT_CHARACTER ? objectCount++ : -1);
    }
    return source;
}

class LayoutBuilder {
public:
    LayoutBuilder(const FontAsset& font, const TextLayoutSettings& layoutSettings)
        : settings(layoutSettings), chain(font.Chain()), shaper(layoutSettings.language) {
        FontMetrics metrics = font.Metrics(settings.fontSize);
        layout.ascender = metrics.ascender;
        layout.descender = metrics.descender;
        layout.lineHeight = metrics.lineHeight * settings.lineSpacing;
    }

    TextLayout Build(std::string_view utf8) {
        source = Prepare(utf8);
        if (source.cps.empty()) return std::move(layout);
        size_t start = 0;
        for (size_t i = 0; i <= source.cps.size(); ++i) {
            if (i < source.cps.size() && !IsParagraphSeparator(source.cps[i])) continue;
            LayoutParagraph(start, i);
            start = i + 1;
        }
        Align();
        return std::move(layout);
    }

private:
    struct Paragraph {
        size_t start = 0;
        size_t end = 0;
        bool visual = false;  // already in visual order (shaped Arabic): laid out as it stands
        bool rightToLeft = false;
        std::vector<TextRun> runs;
        std::vector<std::vector<ShapedGlyph>> shaped;  // per run
    };

    void LayoutParagraph(size_t start, size_t end) {
        Paragraph p;
        p.start = start;
        p.end = end;
        const uint32_t* text = source.cps.data();
        p.visual = IsShapedArabic(text + start, end - start);
        BidiLevels bidi;
        if (p.visual) {
            bidi.levels.assign(end - start, 0);
            bidi.rightToLeft = true;
        } else {
            bidi = ResolveBidiLevels(text + start, end - start, settings.direction);
        }
        p.rightToLeft = bidi.rightToLeft;
        p.runs = Itemize(text, start, end, bidi.levels.data(), chain, !p.visual);
        for (const TextRun& run : p.runs) {
            p.shaped.emplace_back();
            ShapeRun(run, start, end, p.shaped.back());
        }
        std::vector<LineRange> lines = BreakParagraph(p);
        if (lines.empty()) lines.push_back({0, 0});  // an empty paragraph still takes a line
        for (const LineRange& line : lines) EmitLine(p, line);
    }

    void ShapeRun(const TextRun& run, size_t contextStart, size_t contextEnd, std::vector<ShapedGlyph>& out) {
        if (run.font < 0) {
            ShapedGlyph box;
            box.index = static_cast<uint32_t>(run.start);
            box.object = source.objects[run.start];
            const auto object = static_cast<size_t>(box.object);
            box.advance =
                object < settings.objectAdvances.size() ? settings.objectAdvances[object] : settings.fontSize;
            out.push_back(box);
            return;
        }
        const FontFace& face = *chain[static_cast<size_t>(run.font)]->Face();
        shaper.Shape(face, settings.fontSize, source.cps.data(), contextStart, contextEnd, run.start, run.end,
                     run.level % 2 == 1, run.script, out);
    }

    // Lines of the paragraph, in paragraph-relative indices.
    std::vector<LineRange> BreakParagraph(const Paragraph& p) {
        const size_t count = p.end - p.start;
        std::vector<float> advances(count, 0.f);
        std::vector<bool> splittable(count + 1, false);
        splittable[0] = splittable[count] = true;
        for (size_t r = 0; r < p.runs.size(); ++r) {
            splittable[p.runs[r].start - p.start] = true;
            for (const ShapedGlyph& g : p.shaped[r]) {
                advances[g.index - p.start] += g.advance;
                splittable[g.index - p.start] = true;
            }
        }
        const uint32_t* text = source.cps.data() + p.start;
        if (!p.visual) return BreakLines(text, advances.data(), count, splittable, settings.maxWidth);

        // Visual order puts the start of the text at the right: fill lines from the end.
        std::vector<uint32_t> reversedText(text, text + count);
        std::reverse(reversedText.begin(), reversedText.end());
        std::reverse(advances.begin(), advances.end());
        std::reverse(splittable.begin(), splittable.end());
        std::vector<LineRange> lines =
            BreakLines(reversedText.data(), advances.data(), count, splittable, settings.maxWidth);
        for (LineRange& line : lines) line = {count - line.end, count - line.start};
        return lines;
    }

    void EmitLine(const Paragraph& p, const LineRange& range) {
        const size_t start = p.start + range.start;
        const size_t end = p.start + range.end;
        TextLine line;
        line.firstGlyph = layout.glyphs.size();
        line.baseline = layout.ascender + static_cast<float>(layout.lines.size()) * layout.lineHeight;
        // An empty line sits where its paragraph starts (or at the end of the text).
        line.byteStart = start < source.cps.size() ? source.bytes[start] : source.byteEnds.back();
        line.byteEnd = end > start ? source.byteEnds[end - 1] : line.byteStart;
        line.rightToLeft = p.rightToLeft;

        struct Piece {
            size_t run;
            size_t start;
            size_t end;
        };
        std::vector<Piece> pieces;
        std::vector<uint8_t> levels;
        for (size_t r = 0; r < p.runs.size(); ++r) {
            const size_t pieceStart = std::max(p.runs[r].start, start);
            const size_t pieceEnd = std::min(p.runs[r].end, end);
            if (pieceStart >= pieceEnd) continue;
            pieces.push_back({r, pieceStart, pieceEnd});
            levels.push_back(p.runs[r].level);
        }
        float pen = 0;
        std::vector<ShapedGlyph> reshaped;
        for (size_t k : VisualOrder(levels)) {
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
                    ShapeRun(part, start, end, reshaped);
                }
            }
            pen = Place(*glyphs, run, line, pen);
        }
        line.glyphCount = layout.glyphs.size() - line.firstGlyph;
        line.width = pen;
        layout.lines.push_back(line);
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
            out.y = line.baseline - g.yOffset;
            out.advance = g.advance;
            out.cluster = source.bytes[g.index];
            out.line = static_cast<int>(layout.lines.size());
            out.objectIndex = g.object;
            layout.glyphs.push_back(out);
            pen += g.advance;
        }
        return pen;
    }

    void KeepFace(const std::shared_ptr<FontFace>& face) {
        if (std::find(layout.faces.begin(), layout.faces.end(), face) == layout.faces.end())
            layout.faces.push_back(face);
    }

    void Align() {
        float widest = 0;
        for (const TextLine& line : layout.lines) widest = std::max(widest, line.width);
        const float box = settings.maxWidth > 0 ? settings.maxWidth : widest;
        for (TextLine& line : layout.lines) {
            if (settings.alignment == TextAlignment::Center) line.x = (box - line.width) * 0.5f;
            if (settings.alignment == TextAlignment::Right) line.x = box - line.width;
            if (line.x == 0) continue;
            for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
                layout.glyphs[i].x += line.x;
        }
        const auto lineCount = static_cast<float>(layout.lines.size());
        layout.size = {widest, (lineCount - 1) * layout.lineHeight + layout.ascender - layout.descender};
    }

    const TextLayoutSettings& settings;
    std::vector<const FontAsset*> chain;
    RunShaper shaper;
    Source source;
    TextLayout layout;
};
}  // namespace

TextLayout LayoutText(std::string_view utf8, const FontAsset& font, const TextLayoutSettings& settings) {
    if (!font.Face()) throw FontError("font asset '" + font.ResourcePath() + "' has no face loaded");
    if (!(settings.fontSize > 0)) return {};
    return LayoutBuilder(font, settings).Build(utf8);
}

Vec2 MeasureText(std::string_view utf8, const FontAsset& font, const TextLayoutSettings& settings) {
    return LayoutText(utf8, font, settings).size;
}

}  // namespace engine
