/*
 * Counts bullets down from HP to zero and pays out at the end. A counted hit goes through
 * UpdateProgress, then TriggerFinish if it was the last, then the flash, and lastly the bullet is
 * told to die. BeginLevel has to run first, since it sets the count and fetches the material and
 * level used later.
 */
#include "game/runner/watering_item.h"

#include "engine/core/trace.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/audio/sound_system.h"
#include "game/core/game_system.h"
#include "game/runner/butllet_item.h"
#include "game/runner/level.h"
#include "game/runner/runner_services.h"

namespace Drizzle {

namespace {
constexpr float FLASH_SECONDS = 0.1f;
}

void WateringItem::BeginLevel() {
    LevelItem::BeginLevel();
    isReachTarget = false;
    currentTarget = HP;
    engine::SceneObject* coloured = objColorChange.Get();
    engine::Renderer* renderer = coloured ? coloured->GetComponent<engine::Renderer>() : nullptr;
    if (renderer) {
        mat = renderer->GetMaterial();
        mainColor = mat->GetColor("_Color");
    }
    // An earlier level is kept when GetLevel gives none.
    if (Level* runLevel = GetLevel()) garLevel = runLevel;
}

void WateringItem::OnTriggerEnter(engine::Collider& other) {
    if (isReachTarget || !other.CompareTag("Bullet") || !GetLevel()) return;
    if (currentTarget <= 0) return;
    currentTarget -= 1;
    // With HP 2 the hits report 0.5 and then 0, and the 0 arrives before TriggerFinish.
    UpdateProgress(static_cast<float>(currentTarget) / static_cast<float>(HP));
    if (currentTarget <= 0) {
        currentTarget = 0;
        TriggerFinish();
    }
    if (objColorChange) Flash();
    ButlletItem* bullet = other.GetSceneObject().GetComponent<ButlletItem>();
    // A tagged collider without a ButlletItem still counts as a hit; only the status change needs
    // one.
    if (bullet && bullet->s == ButlletItem::Status::SHOOT) bullet->SetStatus(ButlletItem::Status::DIE);
}

void WateringItem::Flash() {
    if (!mat) return;
    mat->SetColor("_Color", flashColor);
    // A new hit restarts the 0.1 s. The main colour was read in BeginLevel, so overlapping flashes
    // cannot replace it.
    flashLeft = FLASH_SECONDS;
}

void WateringItem::UpdateLevel(float dt) {
    LevelItem::UpdateLevel(dt);
    if (flashLeft <= 0) return;
    flashLeft -= dt;
    if (flashLeft <= 0 && mat) mat->SetColor("_Color", mainColor);
}

void WateringItem::TriggerFinish() {
    // Set first, so bullets entering from here on are ignored.
    isReachTarget = true;
    Level* runLevel = GetLevel();
    if (runLevel) runLevel->OnWaterEffect(GetTransform().Position());
    GeneralGame::GameSystem::TriggerHaptic(Quillo::UIFeedbackType::Success);
    if (runLevel && animationPauseVC) runLevel->OnPauseCameraAnimation(animationPauseVC.Get());
    SoundSystem* sound = SoundSystem::Instance();
    // Money needs both a remembered level and a positive bonus; otherwise the plant sound is
    // chosen.
    Level* paying = garLevel.Get();
    if (paying && bonusMoney > 0) {
        paying->OnGetBonusMoney(bonusMoney);
        RunnerServices::SpawnFlyers(GetTransform().Position(), bonusMoney, RewardIcon::CASH);
        RunnerServices::CreditStoredMoney(bonusMoney);
        if (sound) sound->PlayRandomSFX(SoundIDs::SFX_COLLECT_1, SoundIDs::SFX_COLLECT_4);
    } else if (sound) {
        sound->PlayRandomSFX(SoundIDs::SFX_PLANT_1, SoundIDs::SFX_PLANT_3);
    }
    // TargetHealthBar hides its bar once it reads this.
    complete = true;
    if (engine::Trace::Enabled())
        engine::Trace::Emit("target_done", {{"object", GetSceneObject().Name()}, {"money", bonusMoney}});
}

// Passes null where TriggerFinish passed the camera; a target without a pause camera has nothing
// to end.
void WateringItem::OnAnimationDone() {
    if (!animationPauseVC) return;
    if (Level* runLevel = GetLevel()) runLevel->OnPauseCameraAnimation(nullptr);
}

}  // namespace Drizzle
