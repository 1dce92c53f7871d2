// The singleton bases live with the service layer, whose own classes use them; the game's other
// folders may include them from here.
#pragma once

#include "game/platform/singletons.h"
