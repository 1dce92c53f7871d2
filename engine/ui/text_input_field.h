// A one-line text entry: tapping it selects it, typed text and editing keys change its text, and
// submitting or tapping elsewhere ends the edit.
#pragma once

#include <string>

#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class Label;

class TextInputField : public Selectable,
                       public PointerClickHandler,
                       public SelectHandler,
                       public DeselectHandler,
                       public TextInputHandler {
public:
    std::string text;
    // Shows `text`.
    Ref<Label> textComponent;
    // Shown while `text` is empty (its object is activated and deactivated).
    Ref<Graphic> placeholder;
    // Characters (code points) at most; 0 for no limit.
    int characterLimit = 0;
    bool readOnly = false;
    UiEvent<std::string> onValueChanged;
    // When editing ends, by submit, by a tap elsewhere or by deselection.
    UiEvent<std::string> onEndEdit;
    UiEvent<std::string> onSubmit;

    bool IsFocused() const { return focused; }
    // Byte offset of the caret in `text`, on a character boundary.
    size_t CaretPosition() const { return caret; }
    // Sets the text (cut to the character limit) and puts the caret at its end.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnTextInput(const std::string& typed) override;
    void OnEditKey(EditKey key) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Changed();
    void Show();

    bool focused = false;
    size_t caret = 0;
    std::string textBeforeEdit;
};

}  // namespace engine
