/*
 * Maps progress, the share still to be watered, onto flame size, so 0.5 gives 0.25 + 0.5 * 2 =
 * 1.25, and replaces the flames with steam at the finish.
 */
#include "game/runner/fire_item.h"

#include <algorithm>

namespace Drizzle {

void FireItem::UpdateProgress(float progress) {
    float p = std::clamp(progress, 0.0f, 1.0f);
    for (auto& fx : fireFXs)
        if (fx) fx->main.startSize.constantMax = MIN_FX_SIZE + p * (MAX_FX_SIZE - MIN_FX_SIZE);
}

void FireItem::TriggerFinish() {
    WateringItem::TriggerFinish();
    if (deadZone) deadZone->SetActive(false);
    for (auto& fx : fireFXs)
        if (fx && fx->IsPlaying()) fx->Stop(true);
    if (steamFX) steamFX->Play(true);
}

}  // namespace Drizzle
