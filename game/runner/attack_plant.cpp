/*
 * The base finish runs first; then the box and collider are hidden and the camera animation
 * triggered, skipping unset references.
 */
#include "game/runner/attack_plant.h"

namespace Drizzle {

void AttackPlant::TriggerFinish() {
    WateringItem::TriggerFinish();
    if (objBox) objBox->SetActive(false);
    if (objCollider) objCollider->SetActive(false);
    if (animCam) animCam->SetTrigger("active");
}

}  // namespace Drizzle
