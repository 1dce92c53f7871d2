// A fence: costs water and does nothing else.
#pragma once

#include "game/runner/losing_water_item.h"

namespace Drizzle {

class FenceObstacleItem : public LosingWaterItem {};

}  // namespace Drizzle
