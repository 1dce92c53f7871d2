// A spring tree: its spring grows with every hit, and the character bounces off it with a force
// that grows with it.
#pragma once

#include "game/runner/watering_item.h"

namespace Drizzle {

class SpringBounceTree : public WateringItem {
public:
    float boucingForce = 100;
    engine::Ref<engine::SceneObject> triggerCollider;
    engine::Ref<engine::SceneObject> triggerActive;
    engine::Ref<engine::SceneObject> objTrigger;
    engine::Ref<engine::SceneObject> springBoucing;
    float progress = 1;

    // No bounce before the first hit; the whole force once finished.
    float BoucingForce() const { return boucingForce * (1 - progress); }

    void UpdateProgress(float p) override;
    void TriggerFinish() override;
};

}  // namespace Drizzle
