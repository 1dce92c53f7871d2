// An obstacle that costs the character water the first time it is touched.
#pragma once

#include "game/runner/level_item.h"

namespace Drizzle {

class LosingWaterItem : public LevelItem {
public:
    float losingHP = 5;
    bool _isActive = false;

    float GetHP() const { return losingHP; }
    bool IsActive() const { return _isActive; }
    void SetActive(bool value) { _isActive = value; }
};

}  // namespace Drizzle
