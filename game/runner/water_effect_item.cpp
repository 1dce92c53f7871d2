/*
 * Each showing cancels the pending return and starts a new one-second wait, so a splash shown
 * again is not pooled in mid-play.
 */
#include "game/runner/water_effect_item.h"

#include "game/level/pool_object_manager.h"

namespace Drizzle {

void WaterEffectItem::OnShowEffect() {
    if (engine::ParticleSystem* particles = particleWater.Get()) particles->Play(true);
    if (delayPutback != 0) StopRoutine(delayPutback);
    delayPutback = StartRoutine(PutBack());
}

engine::Routine WaterEffectItem::PutBack() {
    co_await engine::WaitSeconds(1.0f);
    // Cleared first: this routine is ending, so the next showing has none to stop.
    delayPutback = 0;
    if (PoolObjectManager* pools = PoolObjectManager::Instance()) pools->OnDeactiveWater(&GetSceneObject());
}

}  // namespace Drizzle
