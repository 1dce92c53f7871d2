// Arabic joining types and contextual presentation forms.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::text_internal {

enum class Joining { None, Right, Dual, Causing, Transparent };

enum class ArabicForm { Isolated = 0, Final = 1, Initial = 2, Medial = 3 };

// How a character joins its neighbours; None for anything that is not Arabic.
Joining JoiningOf(uint32_t codepoint);
// The presentation form of a letter, or the letter itself when it has no such form.
uint32_t PresentationForm(uint32_t letter, ArabicForm form);
// True for letters the table can shape (and so text that still holds them is not shaped yet).
bool HasPresentationForms(uint32_t codepoint);
bool IsAlef(uint32_t codepoint);
inline constexpr uint32_t LAM = 0x0644;
// Lam with `alef` as one ligature, isolated or joined to the letter before; 0 for no alef.
uint32_t LamAlefLigature(uint32_t alef, bool joinsBefore);
bool IsPresentationFormCharacter(uint32_t codepoint);
// Text already in presentation forms with no letter left to shape: the Arabic shaper's output.
bool IsShapedArabic(const uint32_t* codepoints, size_t count);

}  // namespace engine::text_internal
