// The rectangle of a canvas element, laid out inside its parent's rectangle by anchors.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

// Lives beside the object's Transform and drives it: the layout writes the pivot's place in the
// parent into the Transform's local x and y (z, rotation and scale stay the Transform's own).
// A move made through the Transform (a tween, a re-parent that keeps the world pose) is taken
// up into anchoredPosition the next time the element is laid out, so both stay one position.
// Coordinates are canvas units with y up; anchors and pivot run 0..1 from the bottom-left.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size beyond the distance between the anchors (the whole size when they meet).
    Vec2 sizeDelta{100.0f, 100.0f};
    // The pivot's offset from the point the anchors give it in the parent.
    Vec2 anchoredPosition;

    // This element's rectangle in its own space, the pivot at the origin.
    Rect LocalRect() const;
    Vec2 Size() const;
    // The parent's rectangle in the parent's space; zero-sized at the parent's origin when the
    // parent is no canvas element.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Lays out this element and every element above it up to the canvas, so that the Transform
    // and the world values read from it agree with the fields.
    void Sync();

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners();
    // Bounding rectangle of the corners in the root canvas's space (canvas units, origin at the
    // canvas centre, y up); the element's own rectangle when it is on no canvas.
    Rect CanvasRect();

    // The nearest canvas at or above this element; none when it is on no canvas.
    Canvas* GetCanvas() const;
    // The ray of a screen point (pixels, origin bottom-left) through the root canvas, cut with this
    // element's plane; false when there is no canvas or the ray misses the plane.
    bool ScreenToLocalPoint(Vec2 screen, Vec2& local);
    bool ScreenToWorldPoint(Vec2 screen, Vec3& world);
    bool ContainsScreenPoint(Vec2 screen);

    // Lays out this element alone, assuming its parent is laid out.
    void SyncSelf();
    // The same within a layout pass that goes parents first: the parent's size comes from the
    // pass (`parent` is the parent's element, laid out just before), so a pass is linear in the
    // number of elements however deep they nest. Returns this element's size.
    Vec2 LayOutFrom(const RectTransform* parent);

    // Loaded objects are placed at once (parents wake first).
    void Awake() override { SyncSelf(); }

private:
    friend class Canvas;

    // Writes the pivot's place in `parent` (the parent's local rectangle) into the Transform.
    void Place(const Rect& parent);
    void LayOutWithParents();

    bool drivenByCanvas = false;  // a root canvas places its own Transform
    bool written = false;
    Vec2 lastWritten;
    Vec2 laidSize;  // as the last layout pass computed it
};

}  // namespace engine
