// One circular patch a GrassDisperser scatters over.
#pragma once

#include "engine/core/math.h"

struct GrassPatch {
    engine::Vec3 Origin;  // world centre, where the patch's rays start
    float Radius = 0;
    int Number = 0;  // rays to cast
};
