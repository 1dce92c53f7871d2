// The autoplay bot: plays the runner levels as a player would, through pointer events only. It looks
// at what lies ahead on the track (pickups, thirsty targets, dangers), drags the runner toward the
// best free lane, and claims the reward through the result screen's button.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}

namespace Drizzle {

class CollectableItem;
class Level;
class WateringItem;

class AutoplayBot {
public:
    // Queues this frame's pointer events; called once a frame before the engine runs it.
    void Frame(uint64_t frame);

private:
    void BeginLevel(Level& level);
    void Prepare(uint64_t frame);
    void Steer(Level& level);
    void Release();
    void Claim(uint64_t frame);
    float ChooseLane(Level& level, float runnerX, float runnerZ) const;
    float GoalX(Level& level, float runnerX, float runnerZ) const;
    bool LaneBlocked(float x, float runnerZ) const;

    engine::Ref<Level> current;
    // Read once as the level begins, so a frame of play allocates nothing.
    std::vector<engine::Ref<engine::Collider>> dangers;
    std::vector<engine::Ref<CollectableItem>> pickups;
    std::vector<engine::Ref<WateringItem>> targets;
    bool pointerDown = false;
    engine::Vec2 pointer;
    float pixelsPerUnit = 100;  // refined from how far each drag moved the runner
    float lastRunnerX = 0;
    float lastDragPixels = 0;
};

}  // namespace Drizzle
