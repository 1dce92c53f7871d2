/*
 * Works out an element's rectangle from its parent's and writes the resulting position into its
 * Transform. The size formula exists twice: Size() climbs the parents on each call, while
 * LayOutFrom() uses the laidSize its parent has just stored and so must run parents first. Both
 * layout routes, SyncSelf() and LayOutFrom(), end in Place(), which also picks up moves made
 * directly on the Transform. World corners and screen point queries call Sync() before reading the
 * Transform.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/internal/plane_hit.h"

namespace engine {

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

// With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 10, the width is 200 * 0.5 +
// 10 = 110. Without a parent element, or when driven by the canvas, sizeDelta is the whole size.
Vec2 RectTransform::Size() const {
    RectTransform* parent = drivenByCanvas ? nullptr : ParentRectTransform();
    if (!parent) return sizeDelta;
    Vec2 parentSize = parent->Size();
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform();
    return parent ? parent->LocalRect() : Rect{};
}

// Solves the formula of Size() for sizeDelta: a width of 150 in a parent 200 wide with anchors 0
// and 1 stores -50. Any axis other than 0 or 1 changes nothing.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 parentSize = ParentRect().Size();
    if (axis == 0) sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    if (axis == 1) sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SyncSelf() {
    if (drivenByCanvas) return;
    Place(ParentRect());
}

Vec2 RectTransform::LayOutFrom(const RectTransform* parent) {
    if (drivenByCanvas || !parent) {
        laidSize = sizeDelta;
    } else {
        laidSize = {parent->laidSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                    parent->laidSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    // laidSize is stored even for an element the canvas drives, since its children read it; only
    // the placing is skipped.
    if (drivenByCanvas) return laidSize;
    Rect parentRect;
    if (parent) {
        Vec2 size = parent->laidSize;
        parentRect = {-parent->pivot.x * size.x, -parent->pivot.y * size.y, size.x, size.y};
    }
    Place(parentRect);
    return laidSize;
}

void RectTransform::Place(const Rect& parent) {
    Transform& transform = GetTransform();
    Vec3 local = transform.LocalPosition();
    // Whatever the Transform moved since the last write is added to the offset: written at x 10
    // and now at 15 adds 5. This must come before lastWritten is replaced. On the first pass there
    // is nothing to compare with, so the Transform's initial x and y are overwritten.
    if (written) anchoredPosition += Vec2{local.x, local.y} - lastWritten;

    Vec2 refMin = parent.PointAt(anchorMin);
    Vec2 refMax = parent.PointAt(anchorMax);
    // The pivot also picks the point between the anchors: for anchors landing at -100 and 100, a
    // pivot of 0.25 gives -50.
    Vec2 place{Lerp(refMin.x, refMax.x, pivot.x), Lerp(refMin.y, refMax.y, pivot.y)};
    place += anchoredPosition;
    lastWritten = place;
    written = true;
    // Unchanged elements leave their Transform alone, so its cached matrices stay valid.
    if (place.x == local.x && place.y == local.y) return;
    transform.SetLocalPosition({place.x, place.y, local.z});
}

void RectTransform::Sync() {
    if (Canvas* canvas = GetCanvas()) canvas->RootCanvas().Layout();
    // Runs with or without a canvas, so an element on none is laid out too.
    LayOutWithParents();
}

// Parents first, each from the size its parent just got: a chain D deep costs D, not D².
void RectTransform::LayOutWithParents() {
    RectTransform* parent = drivenByCanvas ? nullptr : ParentRectTransform();
    if (parent) parent->LayOutWithParents();
    LayOutFrom(parent);
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
    Sync();
    Rect r = LocalRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::CanvasRect() {
    Canvas* canvas = GetCanvas();
    if (!canvas) return LocalRect();
    auto corners = WorldCorners();
    const Transform& root = canvas->RootCanvas().GetTransform();
    // Starts inside out so that the first corner replaces both bounds. All four corners are needed
    // because the element may be rotated relative to the root.
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (Vec3 corner : corners) {
        Vec3 p = root.InverseTransformPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::MinMax(min, max);
}

Canvas* RectTransform::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

bool RectTransform::ScreenToWorldPoint(Vec2 screen, Vec3& world) {
    Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    Sync();
    Canvas& root = canvas->RootCanvas();
    // A world-space canvas without an event camera counts as a miss. `world` is written only on
    // success.
    if (root.renderMode == CanvasRenderMode::WorldSpace && !root.EventCamera()) return false;
    ui_internal::PlaneHit hit;
    if (!ui_internal::HitLocalPlane(GetTransform(), root.ScreenPointToRay(screen), hit)) return false;
    if (!root.AcceptsDistance(hit.distance)) return false;
    world = hit.world;
    return true;
}

bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) {
    Vec3 world;
    if (!ScreenToWorldPoint(screen, world)) return false;
    Vec3 p = GetTransform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

// Testing in the element's own space lets a rotated or scaled element use the plain rectangle
// test.
bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    Vec2 local;
    return ScreenToLocalPoint(screen, local) && LocalRect().Contains(local);
}

}  // namespace engine
