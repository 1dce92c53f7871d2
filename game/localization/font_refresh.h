// The font refresh the two font components share.
#pragma once

#include "game/localization/language_info.h"

namespace engine {
class Label;
}

class FontRefresh {
public:
    // The current language's entry; none without a localization or before its first switch.
    static const LanguageInfo* CurrentInfo();
    // The label takes the current language's font and, when the language has it, the outlined or
    // the plain material. Call only when CurrentInfo() exists.
    static void Apply(engine::Label& label, bool outline);
};
