// A fallen tree that grows along the track with every hit until it spans the gap as a bridge.
#pragma once

#include "game/runner/watering_item.h"

namespace Drizzle {

class GrowTree : public WateringItem {
public:
    engine::Ref<engine::SceneObject> tfTree;
    engine::Ref<engine::SceneObject> objDisable;  // the barrier that stands until the tree has grown
    engine::Ref<engine::SceneObject> objGrow;
    float treeLength = 6;

    void BeginLevel() override;
    void UpdateProgress(float progress) override;
    void TriggerFinish() override;
    // Lays the grown tree out from `treeLength` (a tool for designers).
    void OnGrowTree();
};

}  // namespace Drizzle
