// The item base of the runner: every component the runner level drives derives from it.
#pragma once

#include "game/level/level_item_generic.h"

namespace Drizzle {

class Level;

class LevelItem : public Base::LevelItemGeneric<Level, LevelItem> {};

}  // namespace Drizzle
