// Shows a watering target's remaining hits on a HealthBar placed beside it: the bar follows the
// target's progress and goes once the target is finished.
#pragma once

#include "game/runner/health_bar.h"
#include "game/runner/level_item.h"
#include "game/runner/watering_item.h"

namespace Drizzle {

class TargetHealthBar : public LevelItem {
public:
    engine::Ref<WateringItem> target;
    engine::Ref<HealthBar> bar;

    void BeginLevel() override;
    void UpdateLevel(float dt) override;
};

}  // namespace Drizzle
