// A log that turns about its upright axis while the run is on.
#pragma once

#include "game/runner/losing_water_item.h"

namespace Drizzle {

class RotateWoodItem : public LosingWaterItem {
public:
    engine::Ref<engine::SceneObject> tfDisplay;
    float roateSpeed = 5;  // degrees per second

    void UpdateLevel(float dt) override;
};

}  // namespace Drizzle
