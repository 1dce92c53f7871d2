// HarfBuzz shaping of one run: one face, one script, one direction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <hb.h>

#include "engine/text/font_face.h"

namespace engine::text_internal {

struct ShapedGlyph {
    uint32_t glyph = 0;
    uint32_t index = 0;  // of the first character of its cluster in the shaped text
    float advance = 0;
    float xOffset = 0;
    float yOffset = 0;           // up from the baseline
    int object = -1;             // inline object number, for the placeholder of one
    bool unsafeToBreak = false;  // cutting the text before its cluster changes the shaping
};

class RunShaper {
public:
    explicit RunShaper(std::string_view language);
    ~RunShaper();
    RunShaper(const RunShaper&) = delete;
    RunShaper& operator=(const RunShaper&) = delete;
    // The language later runs are shaped for (BCP 47; empty: none).
    void SetLanguage(std::string_view language);

    // Shapes text[start, end) in visual order, appending to `out`. Characters of
    // text[contextStart, contextEnd) around the run decide how its edges join.
    void Shape(const FontFace& face, float pixelSize, const uint32_t* text, size_t contextStart,
               size_t contextEnd, size_t start, size_t end, bool rightToLeft, hb_script_t script,
               std::vector<ShapedGlyph>& out);

private:
    hb_buffer_t* buffer;
    hb_language_t language = HB_LANGUAGE_INVALID;
};

}  // namespace engine::text_internal
