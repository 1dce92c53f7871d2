/*
 * Derives one tint from the interactable state and the pressed flag and writes it to the target
 * graphic. LateUpdate applies it again, because the public fields and canvas groups can change
 * without a call here.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed = false;
    // Without this the graphic would keep its last state colour while the control is off.
    if (Graphic* g = targetGraphic.Get()) g->tint = Color::White();
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) return;
    pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    // Not gated on interactability, so a control disabled mid-press is still released.
    pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    if (!IsInteractable()) {
        g->tint = disabledColor;
    } else {
        g->tint = pressed ? pressedColor : normalColor;
    }
}

}  // namespace engine
