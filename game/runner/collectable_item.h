// A water pickup: the runner takes its amount into the tank and deletes it.
#pragma once

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "game/runner/level_item.h"

namespace Drizzle {

class CollectableItem : public LevelItem {
public:
    float amount = 5;
    engine::Ref<engine::SceneObject> objEffect;

    float Amount() const { return amount; }
    // Shows the pickup effect where the pickup was and lets it outlive the pickup for 2 seconds.
    void OnCollect();
};

}  // namespace Drizzle
