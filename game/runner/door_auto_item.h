// Doors that open by themselves at the first frame of the run.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "game/runner/losing_water_item.h"

namespace Drizzle {

class DoorAutoItem : public LosingWaterItem {
public:
    std::vector<engine::Ref<engine::Animator>> animDoors;
    bool isStart = false;

    void UpdateLevel(float dt) override;
};

}  // namespace Drizzle
