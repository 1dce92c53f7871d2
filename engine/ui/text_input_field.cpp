/*
 * Edits one line of UTF-8 text at a byte-offset caret and mirrors it into a label and a
 * placeholder. Focus belongs to the EventSystem: activating and deactivating only change its
 * selection, and OnSelect and OnDeselect then open and close the edit. Typed text and editing keys
 * are ignored without focus. Edits pass through Changed, which refreshes the display before
 * telling listeners.
 */
#include "engine/ui/text_input_field.h"

#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/utf8_edit.h"
#include "engine/ui/label.h"

namespace engine {

namespace {
// A one-line field drops line breaks and other control characters from typed text.
std::string Printable(const std::string& typed) {
    std::string out;
    for (char c : typed) {
        // The cast keeps bytes of 0x80 and above, which make up multi-byte UTF-8 characters; as
        // negative chars they would fail the comparison.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    }
    return out;
}
}  // namespace

void TextInputField::SetTextWithoutNotify(const std::string& value) {
    text = characterLimit > 0
               ? std::string(ui_internal::FirstCharacters(value, static_cast<size_t>(characterLimit)))
               : value;
    caret = text.size();
    Show();
}

void TextInputField::SetText(const std::string& value) {
    std::string before = text;
    SetTextWithoutNotify(value);
    // Compared after the cut to the limit, so a longer value that is cut down to the current text
    // raises no event.
    if (text != before) onValueChanged.Invoke(text);
}

void TextInputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::Get().SetSelected(&GetSceneObject());
}

void TextInputField::DeactivateInputField() {
    // Found, not made: this also runs while the engine shuts down.
    EventSystem* events = Engine::Exists() ? Engine::Get().FindSystem<EventSystem>() : nullptr;
    // Clears the selection only when this field holds it, so another object's focus is left alone.
    if (events && events->Selected() == &GetSceneObject()) events->SetSelected(nullptr);
}

void TextInputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    ActivateInputField();
}

void TextInputField::OnPointerClick(PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void TextInputField::OnSelect(BaseEventData& /*eventData*/) {
    // A repeated select must not replace textBeforeEdit, or Cancel would return to a half-edited
    // text.
    if (focused) return;
    focused = true;
    textBeforeEdit = text;
    caret = text.size();
}

void TextInputField::OnDeselect(BaseEventData& /*eventData*/) {
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke(text);
}

void TextInputField::OnTextInput(const std::string& typed) {
    if (!focused || readOnly || !IsInteractable()) return;
    std::string insert = Printable(typed);
    if (characterLimit > 0) {
        // With a limit of 10 and 7 characters present, room is 3. The min stops the unsigned
        // subtraction from wrapping when the text is already over the limit.
        size_t room = static_cast<size_t>(characterLimit) -
                      std::min(ui_internal::CharacterCount(text), static_cast<size_t>(characterLimit));
        insert = std::string(ui_internal::FirstCharacters(insert, room));
    }
    if (insert.empty()) return;
    text.insert(caret, insert);
    caret += insert.size();
    Changed();
}

void TextInputField::OnEditKey(EditKey key) {
    if (!focused) return;
    switch (key) {
        case EditKey::Backspace:
            if (readOnly || caret == 0) return;
            {
                // Steps back a whole character, so a multi-byte one is never split.
                size_t from = ui_internal::PreviousBoundary(text, caret);
                text.erase(from, caret - from);
                caret = from;
            }
            Changed();
            return;
        case EditKey::Delete:
            if (readOnly || caret >= text.size()) return;
            text.erase(caret, ui_internal::NextBoundary(text, caret) - caret);
            Changed();
            return;
        case EditKey::Left:
            caret = ui_internal::PreviousBoundary(text, caret);
            return;
        case EditKey::Right:
            caret = ui_internal::NextBoundary(text, caret);
            return;
        case EditKey::Home:
            caret = 0;
            return;
        case EditKey::End:
            caret = text.size();
            return;
        case EditKey::Submit:
            if (Trace::Enabled())
                Trace::Emit("ui_submit", {{"path", GetSceneObject().Path()}, {"text", text}});
            // Submit listeners run before the field gives up its selection, so onSubmit comes
            // ahead of onEndEdit.
            onSubmit.Invoke(text);
            DeactivateInputField();
            return;
        case EditKey::Cancel:
            // Escape gives back the text the edit started from.
            if (text != textBeforeEdit) {
                // Restored before deactivating, so that onEndEdit receives the original text.
                text = textBeforeEdit;
                caret = text.size();
                Changed();
            }
            DeactivateInputField();
            return;
    }
}

void TextInputField::Changed() {
    Show();
    onValueChanged.Invoke(text);
}

void TextInputField::Show() {
    if (Label* label = textComponent.Get()) label->text = text;
    if (Graphic* hint = placeholder.Get()) hint->GetSceneObject().SetActive(text.empty());
}

void TextInputField::OnEnable() {
    Selectable::OnEnable();
    // The text is a public field and may have become shorter since the caret was placed.
    caret = std::min(caret, text.size());
    Show();
}

void TextInputField::OnDisable() {
    // Ends the edit if this field is selected, so a disabled field does not keep the selection.
    DeactivateInputField();
    Selectable::OnDisable();
}

void TextInputField::LateUpdate() {
    Selectable::LateUpdate();
    // Picks up direct assignments to text, which bypass SetText.
    Show();
}

}  // namespace engine
