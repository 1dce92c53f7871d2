#include "game/runner/rotate_wood_item.h"

#include "engine/core/scene_object.h"
#include "game/runner/level.h"

namespace Drizzle {

void RotateWoodItem::UpdateLevel(float dt) {
    LosingWaterItem::UpdateLevel(dt);
    if (!level || !level->IsPlaying() || !tfDisplay) return;
    engine::Transform& log = tfDisplay->GetTransform();
    // A turn about the parent's upright axis keeps the tilt (x and z) as it is.
    log.SetLocalRotation(engine::Quat::Euler(0, roateSpeed * dt, 0) * log.LocalRotation());
}

}  // namespace Drizzle
