// The two-phase flight shared by the reward flyers: a burst to a random offset (cubic ease-out)
// over a third of the time, then homing onto the destination (cubic ease-in) over the rest.
#pragma once

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"

namespace economy_detail {

// Moves `rect` (anchored position, canvas units) from where it is to `to` in `timer` seconds of
// scaled frame time; `randomDistance` is the half-width of the square the burst offset is drawn
// in. t is clamped to 1, so the last frame lands exactly on `to`.
engine::Routine FlyRoutine(engine::Ref<engine::RectTransform> rect, engine::Vec2 to, float randomDistance,
                           float timer);

}  // namespace economy_detail
