/*
 * Sends each assigned animator its "action" trigger once, on the first update that finds the level
 * playing.
 */
#include "game/runner/door_auto_item.h"

#include "game/runner/level.h"

namespace Drizzle {

void DoorAutoItem::UpdateLevel(float dt) {
    LosingWaterItem::UpdateLevel(dt);
    if (!level || !level->IsPlaying() || isStart) return;
    isStart = true;
    for (auto& door : animDoors)
        if (door) door->SetTrigger("action");
}

}  // namespace Drizzle
