/*
 * Gives each object in the list a random local x between -2 and 2 as the level begins, leaving its
 * y and z as placed.
 */
#include "game/runner/end_bonus_item.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace Drizzle {

void EndBonusItem::BeginLevel() {
    LevelItem::BeginLevel();
    for (auto& item : listBonus) {
        if (!item) continue;
        engine::Transform& placed = item->GetTransform();
        engine::Vec3 local = placed.LocalPosition();
        local.x = engine::Random::Range(-SPREAD_X, SPREAD_X);
        placed.SetLocalPosition(local);
    }
}

}  // namespace Drizzle
