// One stretch of the track; the level lays its sections out one after another.
#pragma once

#include "game/runner/level_item.h"

namespace Drizzle {

class SectionItem : public LevelItem {
public:
    float Distance = 20;  // length along the track
};

}  // namespace Drizzle
