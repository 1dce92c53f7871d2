/*
 * Moves a content rectangle inside a view rectangle by changing its anchoredPosition. UpdateBounds
 * measures both in the view's local space, and CalculateOffset uses those bounds to tell how far a
 * proposed move would leave a gap at an edge, so the bounds must be fresh before it is called.
 * Drag events place the content directly, while LateUpdate estimates the velocity during a drag
 * and afterwards spends it on coasting or springing back. Changes of position end in Notify, which
 * reports the normalized position to listeners.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// A critically damped spring toward `target` (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // overshot: land on the target
        output = target;
        speed = 0.0f;
    }
    return output;
}

// How far content pulled `overStretching` past an edge is drawn: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize but never reaches it: a pull of 100 in a view of 200 is drawn
    // as about 43.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    view->Sync();
    viewBounds = view->LocalRect();
    if (!c) {
        contentBounds = {};
        return;
    }
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // Starting from inverted extremes lets the first corner replace both limits. Taking all
    // corners through the view's space gives an upright box even when the content is scaled or
    // rotated.
    Vec2 max{-min.x, -min.y};
    for (Vec3 corner : c->WorldCorners()) {
        Vec3 p = view->GetTransform().InverseTransformPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(viewBounds.Size(), axis) - (Axis(max, axis) - Axis(min, axis));
        if (excess <= 0) continue;
        // Keeps the pivot side in place while the box grows. For content 0..60 in a view of 100,
        // excess is 40: pivot 0 shifts the center from 30 to 50, giving 0..100, and pivot 1 shifts
        // it to 10, giving -40..60.
        float shift = -excess * (Axis(c->pivot, axis) - 0.5f);
        float center = (Axis(min, axis) + Axis(max, axis)) * 0.5f + shift;
        float half = Axis(viewBounds.Size(), axis) * 0.5f;
        SetAxis(min, axis, center - half);
        SetAxis(max, axis, center + half);
    }
    contentBounds = Rect::MinMax(min, max);
}

// Returns the correction to add to a move of delta so that no gap is left at an edge; zero means
// the move fits. With the view at 0..100 and content at 0..300, a delta of 20 opens a gap on the
// left and gives -20. UpdateBounds makes the content at least view-sized, so an axis has a gap on
// one side at most.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    Vec2 min = contentBounds.Min() + delta;
    Vec2 max = contentBounds.Max() + delta;
    if (horizontal) {
        float minOffset = viewBounds.Min().x - min.x;
        float maxOffset = viewBounds.Max().x - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float minOffset = viewBounds.Min().y - min.y;
        float maxOffset = viewBounds.Max().y - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

Vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Axis(contentBounds.Size(), axis) - Axis(viewBounds.Size(), axis);
        float fromMin = Axis(viewBounds.Min(), axis) - Axis(contentBounds.Min(), axis);
        // With nothing hidden the division would be by about zero, so the result is simply one end
        // or the other.
        if (hidden <= 0.001f) {
            SetAxis(out, axis, fromMin > 0.001f ? 1.0f : 0.0f);
        } else {
            // With the view at 0..100 and content at -50..250, 200 is hidden and 50 lies before
            // the view, giving 0.25. Content pulled past an edge gives a value outside 0..1.
            SetAxis(out, axis, fromMin / hidden);
        }
    }
    return out;
}

// Each axis that moves notifies separately, so listeners can run twice for one call.
void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = Axis(contentBounds.Size(), axis) - Axis(viewBounds.Size(), axis);
    // Inverts NormalizedPosition: with 200 hidden and the view starting at 0, a value of 0.5 wants
    // the content's low edge at -100. The write below goes straight to the content, so it also
    // works on an axis whose dragging is turned off.
    float wantedMin = Axis(viewBounds.Min(), axis) - value * hidden;
    float shift = wantedMin - Axis(contentBounds.Min(), axis);
    if (std::fabs(shift) <= 0.01f) return;
    Vec2 position = c->anchoredPosition;
    SetAxis(position, axis, Axis(position, axis) + shift);
    c->anchoredPosition = position;
    SetAxis(velocity, axis, 0.0f);
    Notify();
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    // An unchanged position raises no event, so content resting against an edge stays quiet.
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    Notify();
}

void ScrollRect::Notify() {
    UpdateBounds();
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!IsActiveAndEnabled() || !content || !view) return;
    if (!view->ScreenToLocalPoint(eventData.position, pointerStartLocalCursor)) return;
    UpdateBounds();
    contentStartPosition = content->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!dragging || !content || !view) return;
    Vec2 cursor;
    if (!view->ScreenToLocalPoint(eventData.position, cursor)) return;
    UpdateBounds();
    // Measured from where the drag began rather than added up per event, so rounding and missed
    // events do not accumulate.
    Vec2 position = contentStartPosition + (cursor - pointerStartLocalCursor);
    // The bounds were measured at the current position, so the offset is asked for the difference
    // from it.
    Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        // The offset has already put the content on the edge; this gives back a damped part of the
        // pull. Clamped movement skips it and stays at the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging = false;
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    // Content that is at rest and within its edges is left untouched.
    bool moving = offset != Vec2{} || velocity != Vec2{};
    if (dt > 0 && !dragging && moving) {
        Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float speed = Axis(velocity, axis);
            float off = Axis(offset, axis);
            if (movementType == ScrollMovementType::Elastic && off != 0) {
                float current = Axis(position, axis);
                SetAxis(position, axis, SmoothDamp(current, current + off, speed, elasticity, dt));
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to about 367 after half a second, however many frames that
                // takes. Speeds under 1 are cut to zero so that coasting ends.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                SetAxis(position, axis, Axis(position, axis) + speed * dt);
            } else {
                speed = 0.0f;
            }
            SetAxis(velocity, axis, speed);
        }
        // Coasting may have carried the new position past an edge, so it is pulled back before
        // being applied.
        if (movementType == ScrollMovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (dt > 0 && dragging && inertia) {
        Vec2 newVelocity = (c->anchoredPosition - prevPosition) / dt;
        // Blends toward the latest frame's speed, by about a sixth at 60 frames per second and
        // fully from 0.1 seconds up. Holding still before release therefore lets the throw die
        // away.
        float t = std::min(1.0f, dt * 10.0f);
        velocity = velocity + (newVelocity - velocity) * t;
    }
    // Updated outside drags too, so the first frame of a drag measures only that frame's movement.
    prevPosition = c->anchoredPosition;
}

}  // namespace engine
