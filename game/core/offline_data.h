// The game system's name for the stored-settings store: the same class, the same keys.
#pragma once

#include "game/platform/offline_data.h"

namespace GeneralGame {

class OfflineData : public Quillo::OfflineData {};

}  // namespace GeneralGame
