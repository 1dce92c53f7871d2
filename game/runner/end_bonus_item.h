// The end bonus area: scatters its objects sideways at the start of the level.
#pragma once

#include <vector>

#include "game/runner/level_item.h"

namespace Drizzle {

class EndBonusItem : public LevelItem {
public:
    static constexpr float SPREAD_X = 2;

    std::vector<engine::Ref<engine::SceneObject>> listBonus;

    void BeginLevel() override;
};

}  // namespace Drizzle
