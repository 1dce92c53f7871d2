// A tree that only needs watering: the base target's finish is all it does.
#pragma once

#include "game/runner/watering_item.h"

namespace Drizzle {

class ExtraWaterTree : public WateringItem {};

}  // namespace Drizzle
