/*
 * Turns the water left in the tank into growth and a rising multiplier. The first contact with the
 * player passes the end camera and position to the level, whose water updates then come back
 * through OnWaterUpdate. That method poses the growth animation and steps through the signs, and
 * ShowMultiple reports each new multiplier to the level.
 */
#include "game/runner/end_flower.h"

#include "engine/core/trace.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/runner/level.h"

namespace Drizzle {

namespace {
constexpr const char* GROWTH_STATE = "bigflower";
constexpr float STEP_FRACTION = 0.1f;
}  // namespace

void EndFlower::BeginLevel() {
    LevelItem::BeginLevel();
    if (level) currentLevel = level.Get();
}

void EndFlower::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body || !body->GetSceneObject().CompareTag("Player") || isActive) return;
    isActive = true;
    if (currentLevel) {
        engine::Vec3 endPos =
            tfEndPosition ? tfEndPosition->GetTransform().Position() : GetTransform().Position();
        currentLevel->OnEndWater(endCamera.Get(), endPos);
    }
    if (!flowerAnimator) return;
    // From here the growth is placed by the poured water, not played.
    flowerAnimator->speed = 0;
    flowerAnimator->SetTrigger("action");
    flowerAnimator->Play(GROWTH_STATE, 0, 0.1f);
}

void EndFlower::OnWaterUpdate(float per) {
    // The first nonzero fraction becomes the baseline, so a tank at 0.6 that falls to 0.35 counts
    // as 0.25 poured.
    if (startPer == 0) startPer = per;
    float poured = startPer - per;
    // At most one sign per call: a pour above 0 shows index 0 (x2), above 0.1 index 1 (x3), and
    // above 0.9 index 9 (x11).
    if (poured > static_cast<float>(mul) * STEP_FRACTION) {
        if (mul <= MAX_STEP) ShowMultiple(mul);
        mul += 1;
    }
    if (flowerAnimator) flowerAnimator->Play(GROWTH_STATE, 0, poured);
}

void EndFlower::ShowMultiple(int32_t pos) {
    if (pos == lastPos) return;
    lastPos = pos;
    if (pos < 0 || static_cast<size_t>(pos) >= objMultiples.size()) return;
    for (auto& sign : objMultiples)
        if (sign) sign->SetActive(false);
    if (auto& shown = objMultiples[static_cast<size_t>(pos)]) shown->SetActive(true);
    if (mulAnimator) mulAnimator->SetTrigger("action");
    if (engine::Trace::Enabled()) engine::Trace::Emit("end_multiple", {{"mul", pos + 2}});
    if (currentLevel) currentLevel->OnMultiple(pos + 2);
}

}  // namespace Drizzle
