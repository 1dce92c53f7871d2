// Arabic text prepared for display by code that neither joins letters nor reorders right-to-left
// text: what the game's Arabic texts pass through before they reach a label.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class ArabicShaper {
public:
    // Join, then visual order: each line (split at line feeds) is read right to left, numbers
    // and Latin words in it keep their own order, marks stay after their letters and brackets are
    // mirrored. LayoutText lays such text out as it stands.
    static std::string Shape(std::string_view utf8);
    // Only the joining, in logical order: every Arabic letter becomes its isolated, initial,
    // medial or final presentation form (U+FE70-U+FEFF) and lam before alef becomes one ligature.
    static std::string Join(std::string_view utf8);
    // True when the text holds presentation forms and no letter left to join: Shape's output.
    static bool IsShaped(std::string_view utf8);
};

}  // namespace engine
