#include "engine/text/internal/itemizer.h"

#include "engine/text/font_asset.h"
#include "engine/text/text_layout.h"

namespace engine::text_internal {

namespace {
bool IsRealScript(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

// Japanese mixes kanji and both kanas in every sentence; one font shapes them alike, so they stay
// one run instead of a run per script change.
hb_script_t RunScript(hb_script_t script) {
    if (script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA || script == HB_SCRIPT_BOPOMOFO)
        return HB_SCRIPT_HAN;
    return script;
}

// Characters that belong to the one before them and must be drawn by the same font.
bool FollowsPrevious(hb_unicode_funcs_t* unicode, uint32_t cp) {
    switch (hb_unicode_general_category(unicode, cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
            return true;
        default:
            return false;
    }
}

// Spaces, digits and punctuation stay in the font of the text around them when it has them, so
// an Arabic or Japanese sentence is not cut into a run per word.
bool StaysInRun(hb_unicode_funcs_t* unicode, uint32_t cp) {
    return hb_unicode_script(unicode, cp) == HB_SCRIPT_COMMON;
}

int ChooseFont(const std::vector<const FontAsset*>& chain, uint32_t cp) {
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain[i]->Face() && chain[i]->Face()->HasGlyph(cp)) return static_cast<int>(i);
    }
    return 0;  // no font has it: the first font's missing-glyph box shows something is wrong
}

// Common characters (spaces, digits, punctuation) take the script around them, so a run is not
// cut at every space.
void ResolveScripts(hb_unicode_funcs_t* unicode, const uint32_t* text, size_t start, size_t end,
                    std::vector<hb_script_t>& scripts) {
    scripts.assign(end - start, HB_SCRIPT_COMMON);
    hb_script_t current = HB_SCRIPT_COMMON;
    for (size_t i = start; i < end; ++i) {
        hb_script_t script = RunScript(hb_unicode_script(unicode, text[i]));
        if (IsRealScript(script)) current = script;
        scripts[i - start] = current;
    }
    // Leading common characters take the first real script after them.
    size_t firstReal = 0;
    while (firstReal < scripts.size() && !IsRealScript(scripts[firstReal])) ++firstReal;
    if (firstReal < scripts.size()) {
        for (size_t i = 0; i < firstReal; ++i) scripts[i] = scripts[firstReal];
    }
}
}  // namespace

std::vector<TextRun> Itemize(const uint32_t* text, size_t start, size_t end, const uint8_t* levels,
                             const std::vector<const FontAsset*>& chain, bool keepScripts) {
    std::vector<TextRun> runs;
    Itemize(text, start, end, levels, chain, keepScripts, runs);
    return runs;
}

void Itemize(const uint32_t* text, size_t start, size_t end, const uint8_t* levels,
             const std::vector<const FontAsset*>& chain, bool keepScripts, std::vector<TextRun>& runs) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    thread_local std::vector<hb_script_t> scripts;  // kept from call to call
    if (keepScripts) ResolveScripts(unicode, text, start, end, scripts);
    runs.clear();
    for (size_t i = start; i < end; ++i) {
        const uint32_t cp = text[i];
        TextRun piece;
        piece.start = i;
        piece.end = i + 1;
        piece.level = levels[i - start];
        piece.script = keepScripts ? scripts[i - start] : HB_SCRIPT_COMMON;
        if (cp == INLINE_OBJECT_CHARACTER) {
            runs.push_back(piece);  // each object a run of its own
            continue;
        }
        const int previous = runs.empty() ? -1 : runs.back().font;
        const bool follows = previous >= 0 && FollowsPrevious(unicode, cp);
        const bool stays = previous >= 0 && !follows && StaysInRun(unicode, cp) &&
                           chain[static_cast<size_t>(previous)]->Face()->HasGlyph(cp);
        piece.font = follows || stays ? previous : ChooseFont(chain, cp);
        TextRun* last = runs.empty() ? nullptr : &runs.back();
        if (last && last->font == piece.font && last->font >= 0 && last->level == piece.level &&
            (follows || last->script == piece.script)) {
            last->end = piece.end;
            continue;
        }
        runs.push_back(piece);
    }
}

}  // namespace engine::text_internal
