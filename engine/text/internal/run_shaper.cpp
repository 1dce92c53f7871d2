/*
 * Turns a stretch of code points into positioned glyphs with HarfBuzz. One buffer serves call
 * after call: each Shape clears it, fills it, sets its properties again, shapes it and appends the
 * glyphs to the caller's list in pixels. Glyph indices come back as positions in the whole text
 * array, so callers can match glyphs to characters. The language is state that lasts until
 * SetLanguage changes it.
 */
#include "engine/text/internal/run_shaper.h"

#include <string>

#include "engine/text/internal/font_face_impl.h"

namespace engine::text_internal {

RunShaper::RunShaper(std::string_view tag) : buffer(hb_buffer_create()) {
    SetLanguage(tag);
}

void RunShaper::SetLanguage(std::string_view tag) {
    language =
        tag.empty() ? HB_LANGUAGE_INVALID : hb_language_from_string(tag.data(), static_cast<int>(tag.size()));
}

RunShaper::~RunShaper() {
    hb_buffer_destroy(buffer);
}

void RunShaper::Shape(const FontFace& face, float pixelSize, const uint32_t* text, size_t contextStart,
                      size_t contextEnd, size_t start, size_t end, bool rightToLeft, hb_script_t script,
                      std::vector<ShapedGlyph>& out) {
    // Clearing also resets direction, script and language, so all three have to be set again below
    // before shaping.
    hb_buffer_clear_contents(buffer);
    // The whole context goes in, but only [start, end) becomes glyphs; the characters around it
    // just influence how the edges join.
    hb_buffer_add_codepoints(buffer, text + contextStart, static_cast<int>(contextEnd - contextStart),
                             static_cast<unsigned>(start - contextStart), static_cast<int>(end - start));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    // Set explicitly: guessing would read the process locale and break reproducible layout.
    if (language != HB_LANGUAGE_INVALID) hb_buffer_set_language(buffer, language);
    unsigned flags = HB_BUFFER_FLAG_DEFAULT;
    if (start == contextStart) flags |= HB_BUFFER_FLAG_BOT;
    if (end == contextEnd) flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
    hb_shape(face.Internals().hbFont, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float scale = pixelSize / static_cast<float>(face.UnitsPerEm());
    out.reserve(out.size() + count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph glyph;
        glyph.glyph = infos[i].codepoint;
        // HarfBuzz counts clusters from the pointer it was given, text + contextStart. With
        // contextStart 10 and start 12, the run's first character has cluster 2, which becomes
        // index 12.
        glyph.index = static_cast<uint32_t>(contextStart + infos[i].cluster);
        glyph.advance = static_cast<float>(positions[i].x_advance) * scale;
        glyph.xOffset = static_cast<float>(positions[i].x_offset) * scale;
        glyph.yOffset = static_cast<float>(positions[i].y_offset) * scale;
        glyph.unsafeToBreak = (hb_glyph_info_get_glyph_flags(&infos[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0;
        out.push_back(glyph);
    }
}

}  // namespace engine::text_internal
