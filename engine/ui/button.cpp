#include "engine/ui/button.h"

#include "engine/core/trace.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (Trace::Enabled()) Trace::Emit("ui_click", {{"path", GetSceneObject().Path()}});
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

}  // namespace engine
