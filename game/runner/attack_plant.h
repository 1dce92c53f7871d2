// A plant behind a box: finished, the box and its collider go and the plant's camera animation plays.
#pragma once

#include "engine/anim/animator.h"
#include "game/runner/watering_item.h"

namespace Drizzle {

class AttackPlant : public WateringItem {
public:
    engine::Ref<engine::SceneObject> objBox;
    engine::Ref<engine::SceneObject> objCollider;
    engine::Ref<engine::Animator> animCam;

    void TriggerFinish() override;
};

}  // namespace Drizzle
