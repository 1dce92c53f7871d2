// A pooled splash: plays, then goes back to the water-effect pool a second after its last showing.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/particle_system.h"
#include "game/runner/level_item.h"

namespace Drizzle {

class WaterEffectItem : public LevelItem {
public:
    engine::Ref<engine::ParticleSystem> particleWater;
    engine::RoutineId delayPutback = 0;

    void OnShowEffect();

private:
    engine::Routine PutBack();
};

}  // namespace Drizzle
