// A water wheel that turns a step further with every hit, toward 180 degrees.
#pragma once

#include "engine/anim/animator.h"
#include "game/runner/watering_item.h"

namespace Drizzle {

class WaterWheelItem : public WateringItem {
public:
    static constexpr float TURN_SPEED = 80;  // degrees per second

    engine::Ref<engine::SceneObject> tfRotate;
    float startRotate = 125;
    engine::Ref<engine::Animator> animWheel;
    float step = 0;
    float currentRotate = 125;
    float currentMove = 0;
    bool isMoving = false;

    void BeginLevel() override;
    void UpdateLevel(float dt) override;
    void UpdateProgress(float p) override;
    void TriggerFinish() override;

private:
    void SetAngle(float degrees);
};

}  // namespace Drizzle
