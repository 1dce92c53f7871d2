#include "engine/ui/button.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (pressing) {
        Log::Warning("Button " + GetSceneObject().Path() + " pressed itself from its own onClick; ignored",
                     "[UI]");
        return;
    }
    if (Trace::Enabled()) Trace::Emit("ui_click", {{"path", GetSceneObject().Path()}});
    // onClick may destroy this button; the flag lives in the object, which outlives the frame.
    pressing = true;
    onClick.Invoke();
    pressing = false;
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

}  // namespace engine
