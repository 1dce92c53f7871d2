/*
 * Stretches the growing part along z as the remaining progress falls from 1 to 0, and pushes the
 * barrier ahead of it by the same share of treeLength. Finishing completes the stretch and then
 * removes the barrier.
 */
#include "game/runner/grow_tree.h"

#include "engine/anim/tween.h"

namespace Drizzle {

void GrowTree::BeginLevel() {
    WateringItem::BeginLevel();
    if (objGrow) objGrow->GetTransform().SetLocalScale({1, 1, 0});
}

void GrowTree::UpdateProgress(float progress) {
    if (objGrow) {
        // The previous hit's tween is dropped first, so two tweens never pull the same transform
        // to different targets.
        engine::Tween::Kill(objGrow->GetTransform());
        engine::Tween::Scale(objGrow->GetTransform(), {0, 0, 1 - progress}, 0.1f, engine::AXIS_Z);
    }
    if (objDisable) {
        engine::Tween::Kill(objDisable->GetTransform());
        // With a length of 6 and 0.25 still to go, the barrier slides to z 4.5.
        engine::Tween::Move(objDisable->GetTransform(), {0, 0, (1 - progress) * treeLength}, 0.1f,
                            engine::TweenSpace::Local, engine::AXIS_Z);
    }
}

void GrowTree::TriggerFinish() {
    WateringItem::TriggerFinish();
    if (objGrow) {
        engine::Tween::Kill(objGrow->GetTransform());
        engine::Tween::Scale(objGrow->GetTransform(), {0, 0, 1}, 0.1f, engine::AXIS_Z);
    }
    // The 0.2 s wait outlasts the 0.1 s tween, so the barrier goes only after the tree is full
    // length.
    engine::Tween::DelayedCall(
        0.2f,
        [this] {
            if (objDisable) objDisable->SetActive(false);
        },
        this);
}

void GrowTree::OnGrowTree() {
    if (objGrow) objGrow->GetTransform().SetLocalScale({1, 1, 1});
    if (!tfTree) return;
    tfTree->GetTransform().SetLocalPosition({0, 0, treeLength / 2});
    tfTree->GetTransform().SetLocalScale({1, 1, treeLength});
}

}  // namespace Drizzle
