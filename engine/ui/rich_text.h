// Rich text markup of labels, parsed into runs: `<color=#RRGGBB>` ... `</color>` (also
// #RRGGBBAA, #RGB and the names red, green, blue, white, black, yellow, orange, purple),
// `<sprite name="money">` (quotes optional), `<br>`, line feeds and the two characters "\n".
// Tags are case-insensitive; anything else that looks like a tag is shown as it is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct RichTextRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;     // UTF-8 for Text, the sprite name for Sprite
    Color color;          // the label's colour unless a colour tag applies
    bool tagged = false;  // a colour tag set `color`
};

class RichText {
public:
    // Adjacent text of one colour forms one run; colour tags nest, an unmatched </color> is dropped.
    static std::vector<RichTextRun> Parse(std::string_view markup, Color baseColor);
    // The same into `runs`, reusing its entries and their strings.
    static void Parse(std::string_view markup, Color baseColor, std::vector<RichTextRun>& runs);
    // The runs' text without markup (a sprite as nothing, a line break as "\n").
    static std::string PlainText(std::string_view markup);
};

}  // namespace engine
