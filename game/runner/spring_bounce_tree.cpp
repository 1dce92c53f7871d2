/*
 * Sizes the spring by the share of hits landed, then swaps the trigger objects at the end.
 * UpdateProgress(0) arrives before TriggerFinish, so the spring is already at full size for the
 * swap.
 */
#include "game/runner/spring_bounce_tree.h"

#include "engine/anim/tween.h"

namespace Drizzle {

void SpringBounceTree::UpdateProgress(float p) {
    if (springBoucing) {
        engine::Transform& spring = springBoucing->GetTransform();
        float size = 1 - p;
        spring.SetLocalScale({size, size, size});
        engine::Tween::Scale(spring, size, 0.1f);
    }
    // BoucingForce reads this: p = 0.25 gives 100 * 0.75 = 75.
    progress = p;
}

void SpringBounceTree::TriggerFinish() {
    WateringItem::TriggerFinish();
    if (triggerCollider) triggerCollider->SetActive(true);
    if (triggerActive) triggerActive->SetActive(false);
    if (objTrigger) objTrigger->SetActive(false);
}

}  // namespace Drizzle
