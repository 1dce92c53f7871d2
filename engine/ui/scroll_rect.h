// A scroll view: its content moves inside the viewport under a drag, keeps moving with inertia
// after release, and springs back (or is held) at the edges.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType {
    Unrestricted,  // the content may leave the viewport
    Elastic,       // it may be pulled past the edges and springs back
    Clamped,       // it stops at the edges
};

// Positions are of the content's anchoredPosition, in the viewport's units. The normalized
// position runs 0..1 per axis: 0 shows the left or bottom edge of the content, 1 the right or top.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    Ref<RectTransform> content;
    // The visible window; this object's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    // Seconds the spring takes to pull the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    // Canvas units per second; set it to throw the content.
    Vec2 velocity;
    // The normalized position, whenever the content moved.
    UiEvent<Vec2> onValueChanged;

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    // Setting a position stops the motion along that axis.
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect();
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedAxis(float value, int axis);
    void Notify();

    Rect viewBounds;
    Rect contentBounds;
    Vec2 pointerStartLocalCursor;
    Vec2 contentStartPosition;
    Vec2 prevPosition;
    bool dragging = false;
};

}  // namespace engine
