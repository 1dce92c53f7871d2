/*
 * Supplies what canvas elements share: a rectangle, a blended colour, a pointer test and a plain
 * quad as default geometry. The pointer test turns the screen point into a ray from the root
 * canvas, meets it with the element's plane, then checks distance, rectangle and masks. A hit is
 * filled in only after every check has passed.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/internal/plane_hit.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() {
    if (auto* rect = GetComponent<RectTransform>()) return *rect;
    return *GetSceneObject().AddComponent<RectTransform>();
}

void Graphic::Awake() {
    GetRectTransform();
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::AlphaOf(GetSceneObject());
    return c;
}

bool Graphic::Raycast(Vec2 screen, GraphicHit& hit) {
    Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    Canvas& root = canvas->RootCanvas();
    // A world-space canvas is hit through its event camera, so without one nothing on it can be
    // hit.
    if (root.renderMode == CanvasRenderMode::WorldSpace && !root.EventCamera()) return false;
    RectTransform& rect = GetRectTransform();
    rect.Sync();

    ui_internal::PlaneHit plane;
    if (!ui_internal::HitLocalPlane(GetTransform(), root.ScreenPointToRay(screen), plane)) return false;
    if (!root.AcceptsDistance(plane.distance) || !rect.LocalRect().Contains(plane.local)) return false;
    // The walk starts at the parent, so a mask on the graphic's own object does not clip it;
    // disabled masks are passed over.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        SceneObject& above = t->GetSceneObject();
        RectMask* mask = above.GetComponent<RectMask>();
        if (!mask || !mask->Enabled()) continue;
        RectTransform* maskRect = above.GetComponent<RectTransform>();
        if (maskRect && !maskRect->ContainsScreenPoint(screen)) return false;
    }
    hit.worldPosition = plane.world;
    hit.worldNormal = -GetTransform().Forward();
    hit.distance = plane.distance;
    return true;
}

void Graphic::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    Rect r = GetRectTransform().LocalRect();
    Color c = DrawColor();
    // Bottom-left, top-left, top-right, bottom-right, with v rising along y.
    const UiVertex corners[4] = {{{r.x, r.y}, {0, 0}, c},
                                 {{r.x, r.y + r.height}, {0, 1}, c},
                                 {{r.x + r.width, r.y + r.height}, {1, 1}, c},
                                 {{r.x + r.width, r.y}, {1, 0}, c}};
    mesh.AddQuad(corners);
}

}  // namespace engine
