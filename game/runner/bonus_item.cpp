/*
 * BeginLevel hides all signs and shows the one picked by BonusNumber; landing hides it again,
 * plays the effects and passes the multiplier to the level.
 */
#include "game/runner/bonus_item.h"

#include "engine/core/scene_object.h"
#include "game/runner/level.h"

namespace Drizzle {

void BonusItem::BeginLevel() {
    LevelItem::BeginLevel();
    for (auto& sign : bonusList)
        if (sign) sign->SetActive(false);
    if (bonusList.empty()) return;
    // Wraps the number into the list, so 5 with three signs becomes 2, and the multiplier paid on
    // landing follows the wrapped value. The remainder keeps its sign, so -1 stays -1.
    BonusNumber %= static_cast<int32_t>(bonusList.size());
    if (BonusNumber < 0) return;  // a negative number in scene data shows no sign
    if (auto& shown = bonusList[static_cast<size_t>(BonusNumber)]) shown->SetActive(true);
}

void BonusItem::OnLandedOnMe() {
    _isActive = true;
    Level* runLevel = level.Get();
    if (BonusNumber > 0) {
        if (objExplode) objExplode->SetActive(true);
        if (runLevel) runLevel->OnWaterEffect(GetTransform().Position());
        // An empty list leaves the number unwrapped, hence the bounds check.
        if (static_cast<size_t>(BonusNumber) < bonusList.size())
            if (auto& shown = bonusList[static_cast<size_t>(BonusNumber)]) shown->SetActive(false);
    }
    if (runLevel) runLevel->OnMultiple(BonusNumber + 2);
}

float BonusItem::StartPosition() const {
    return tfStartPoint ? tfStartPoint->GetTransform().Position().z : 0;
}

float BonusItem::EndPostion() const {
    return tfEndPoint ? tfEndPoint->GetTransform().Position().z : 0;
}

}  // namespace Drizzle
