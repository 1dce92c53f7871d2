/*
 * Moves the blob back and forth between two points, one timed leg after another, until the
 * watering is finished. UpdateLevel advances the leg and SwitchLeg swaps its ends; TriggerFinish
 * stops the patrol and shows the cleaned look and mood.
 */
#include "game/runner/oil_item.h"

#include "engine/core/transform.h"
#include "game/runner/level.h"

namespace Drizzle {

void OilItem::BeginLevel() {
    WateringItem::BeginLevel();
    SwitchLeg();
}

void OilItem::SwitchLeg() {
    // From the default of 1 the first leg runs from tfPos1 to tfPos2 and leaves 2, which wraps to
    // 0 here and selects the way back.
    if (currentPos >= 2) currentPos = 0;
    if (currentPos == 1) {
        nextPosition = tfPos2;
        lastPosition = tfPos1;
        currentPos = 2;
    } else {
        nextPosition = tfPos1;
        lastPosition = tfPos2;
        currentPos = 1;
    }
}

void OilItem::UpdateLevel(float dt) {
    WateringItem::UpdateLevel(dt);
    if (!isMove) return;
    // This is the fraction of the leg covered: a 0.02 s frame on a 2 s leg adds 0.01.
    detalMove += dt / TimeMove;
    if (detalMove <= 1 && nextPosition && lastPosition) {
        if (!tfMoving) return;
        engine::Transform& blob = tfMoving->GetTransform();
        engine::Vec3 to = nextPosition->GetTransform().Position();
        blob.LookAt(to);
        blob.SetPosition(engine::Vec3::Lerp(lastPosition->GetTransform().Position(), to, detalMove));
        return;
    }
    detalMove = 0;
    SwitchLeg();
}

void OilItem::TriggerFinish() {
    WateringItem::TriggerFinish();
    if (rend && matComplete) rend->SetSharedMaterial(matComplete);
    if (animDone) animDone->SetTrigger("done");
    isMove = false;
    Emoji* mood = emoji.Get();
    if (!mood) return;
    // The bubble is turned toward the camera before its mood is shown.
    if (garLevel)
        if (engine::Transform* cam = garLevel->GetCamTransform())
            mood->GetTransform().LookAt(cam->Position());
    mood->OnRandomHappy();
}

}  // namespace Drizzle
