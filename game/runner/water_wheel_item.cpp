/*
 * Hits move a target angle, currentRotate, and UpdateLevel turns the wheel after it at TURN_SPEED,
 * so a hit shows as a smooth turn. The animator is off until the target is finished.
 */
#include "game/runner/water_wheel_item.h"

namespace Drizzle {

void WaterWheelItem::BeginLevel() {
    WateringItem::BeginLevel();
    // With HP 2 the step is (180 - 125) / 2 = 27.5, so the hits aim at 152.5 and then 180.
    step = (180 - startRotate) / static_cast<float>(HP);
    SetAngle(startRotate);
    currentRotate = currentMove = startRotate;
    if (animWheel) animWheel->SetEnabled(false);
}

void WaterWheelItem::UpdateLevel(float dt) {
    WateringItem::UpdateLevel(dt);
    if (!isMoving || currentMove >= currentRotate) return;
    // A step of 27.5 degrees takes about 0.34 s.
    currentMove += TURN_SPEED * dt;
    SetAngle(currentMove);
}

void WaterWheelItem::UpdateProgress(float /*p*/) {
    isMoving = true;
    currentRotate = currentRotate > 180 ? 180 : currentRotate + step;
}

void WaterWheelItem::TriggerFinish() {
    WateringItem::TriggerFinish();
    if (animWheel) animWheel->SetEnabled(true);
}

void WaterWheelItem::SetAngle(float degrees) {
    if (tfRotate) tfRotate->GetTransform().SetLocalEulerAngles({degrees, 0, 0});
}

}  // namespace Drizzle
