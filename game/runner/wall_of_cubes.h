// A wall that bursts into its cubes when finished.
#pragma once

#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/runner/watering_item.h"

namespace Drizzle {

class WallOfCubes : public WateringItem {
public:
    static constexpr float radius = 10;
    static constexpr float power = 300;
    static constexpr int DEBRIS_LAYER = 9;

    // Empty entries are skipped when the wall bursts.
    std::vector<engine::Ref<engine::SceneObject>> listBrick;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::SceneObject> objTrigger;
    // The last recorded bullet position, used as the centre of the burst; this default stands
    // until a hit has been recorded.
    engine::Vec3 explosionPos{0, 1, 0};

    void OnTriggerEnter(engine::Collider& other) override;
    void TriggerFinish() override;

private:
    // Call it once per brick, as each call adds another body.
    void Burst(engine::SceneObject& brick);
};

}  // namespace Drizzle
