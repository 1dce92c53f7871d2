// The reward icon kinds: which sprite a flyer shows and which HUD icon it flies to.
#pragma once

#include <cstdint>

enum class ITEM_TYPE : int32_t { WATER = 0, CASH = 1 };
