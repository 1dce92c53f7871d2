// A fire that shrinks with every hit and goes out when finished, taking its deadly area with it.
#pragma once

#include <vector>

#include "engine/render/particle_system.h"
#include "game/runner/watering_item.h"

namespace Drizzle {

class FireItem : public WateringItem {
public:
    static constexpr float MIN_FX_SIZE = 0.25f;
    static constexpr float MAX_FX_SIZE = 2.25f;

    std::vector<engine::Ref<engine::ParticleSystem>> fireFXs;
    engine::Ref<engine::SceneObject> deadZone;
    engine::Ref<engine::ParticleSystem> steamFX;  // optional: the puff of steam as the fire goes out

    void UpdateProgress(float progress) override;
    void TriggerFinish() override;
};

}  // namespace Drizzle
