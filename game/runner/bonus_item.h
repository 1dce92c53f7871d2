// A bonus pad: shows a multiplier sign and launches the scripted bonus jump, once.
#pragma once

#include <cstdint>
#include <vector>

#include "game/runner/level_item.h"

namespace Drizzle {

class BonusItem : public LevelItem {
public:
    int32_t BonusNumber = 2;  // the multiplier is BonusNumber + 2
    std::vector<engine::Ref<engine::SceneObject>> bonusList;
    engine::Ref<engine::SceneObject> tfStartPoint;
    engine::Ref<engine::SceneObject> tfEndPoint;
    engine::Ref<engine::SceneObject> objExplode;
    bool _isActive = false;

    void BeginLevel() override;
    void OnLandedOnMe();

    bool IsActive() const { return _isActive; }
    float StartPosition() const;
    float EndPostion() const;
};

}  // namespace Drizzle
