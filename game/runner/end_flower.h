// The end flower: reached by the character, it takes the rest of the tank, grows with the poured
// water and climbs a multiplier sign from x2 upward every tenth of the tank.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/virtual_camera.h"
#include "engine/physics/contact_listener.h"
#include "game/runner/level_item.h"

namespace Drizzle {

// Trace: `end_multiple` (`mul`) each time a sign is shown.
class EndFlower : public LevelItem, public engine::ContactListener {
public:
    static constexpr int MAX_STEP = 9;  // x11, the last sign a full tank reaches

    engine::Ref<engine::Animator> flowerAnimator;
    engine::Ref<engine::Animator> mulAnimator;
    std::vector<engine::Ref<engine::SceneObject>> objMultiples;  // index k is x(k + 2)
    engine::Ref<engine::SceneObject> tfEndPosition;
    engine::Ref<engine::VirtualCamera> endCamera;
    engine::Ref<Level> currentLevel;
    bool isActive = false;
    float startPer = 0;
    int32_t mul = 0;
    int32_t lastPos = -1;

    void BeginLevel() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // The tank fraction while the rest is poured.
    void OnWaterUpdate(float per);
    void ShowMultiple(int32_t pos);
};

}  // namespace Drizzle
