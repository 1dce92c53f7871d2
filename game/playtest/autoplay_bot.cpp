#include "game/playtest/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/layers.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "game/runner/character.h"
#include "game/runner/collectable_item.h"
#include "game/runner/level.h"
#include "game/runner/watering_item.h"

namespace Drizzle {

namespace {

// Where the finger rests: the lower middle of the screen, on the track's touch pad.
constexpr float TOUCH_X = 540;
constexpr float TOUCH_Y = 1400;
constexpr float EDGE_MARGIN = 120;  // re-grip before the finger leaves the screen
constexpr float MAX_DRAG = 40;      // pixels a frame, as a quick thumb moves
constexpr float LOOK_AHEAD = 16;    // units of track the bot reads ahead
constexpr float DANGER_AHEAD = 5;   // units within which a danger in the lane must be dodged
constexpr float RUNNER_HALF_WIDTH = 0.45f;
constexpr float LANE_LIMIT = 2.0f;
constexpr float LANE_STEP = 0.25f;
constexpr float LOW_WATER = 6;  // below this a drop ahead beats a target
constexpr const char* CLAIM_BUTTON = "UI/Foreground/ResultView/Content/Buttons/Claim";
constexpr uint64_t CLAIM_EVERY = 15;
constexpr uint64_t TAP_EVERY = 30;

float HalfWidthX(const engine::Collider& collider) {
    const engine::Vec3 scale = collider.GetSceneObject().GetTransform().LossyScale();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        return 0.5f * std::fabs(box->size.x * scale.x);
    engine::ColliderShape shape = collider.ScaledShape(scale);
    return shape.kind == engine::ColliderShape::Kind::Box ? shape.halfExtents.x : shape.radius;
}

bool Live(const engine::Collider& collider) {
    return collider.IsActiveAndEnabled();
}

float RunnerX(Level& level) {
    engine::SceneObject* shown = level.mainCharacter ? level.mainCharacter->display.Get() : nullptr;
    return shown ? shown->GetTransform().Position().x : 0.0f;
}

float RunnerZ(Level& level) {
    return level.mainCharacter ? level.mainCharacter->GetSceneObject().GetTransform().Position().z : 0.0f;
}

}  // namespace

void AutoplayBot::Frame(uint64_t frame) {
    // A level lives until its scene is unloaded, so the scene is searched only between levels.
    Level* level = current.Get();
    if (!level) {
        pointerDown = false;
        level = engine::SceneManager::Get().FindObjectOfType<Level>();
        if (!level) return;
        BeginLevel(*level);
    }
    switch (level->state) {
        case Level::State::PREPARE:
            Prepare(frame);
            break;
        case Level::State::PLAYING:
            Steer(*level);
            break;
        case Level::State::RESULT:
            Release();
            Claim(frame);
            break;
        default:
            break;
    }
}

void AutoplayBot::BeginLevel(Level& level) {
    current = engine::Ref<Level>(&level);
    dangers.clear();
    pickups.clear();
    targets.clear();
    const int active = engine::Layers::NameToLayer("ActiveZone");
    const int death = engine::Layers::NameToLayer("DeathZone");
    for (engine::Collider* c : engine::SceneManager::Get().FindObjectsOfType<engine::Collider>(true)) {
        const int layer = c->Layer();
        const bool deadly = (active >= 0 && layer == active) || (death >= 0 && layer == death);
        if (deadly || c->CompareTag("Obstacles")) dangers.push_back(engine::Ref<engine::Collider>(c));
    }
    auto& scenes = engine::SceneManager::Get();
    for (CollectableItem* pickup : scenes.FindObjectsOfType<CollectableItem>())
        pickups.push_back(engine::Ref<CollectableItem>(pickup));
    for (WateringItem* target : scenes.FindObjectsOfType<WateringItem>())
        targets.push_back(engine::Ref<WateringItem>(target));
}

// A tap starts the run; it is repeated, since a tap during a view transition does not count.
void AutoplayBot::Prepare(uint64_t frame) {
    if (frame % TAP_EVERY == 0) {
        engine::Input::QueuePointer({engine::PointerEventType::Down, 0, {TOUCH_X, TOUCH_Y}});
        engine::Input::QueuePointer({engine::PointerEventType::Up, 0, {TOUCH_X, TOUCH_Y}});
    }
}

void AutoplayBot::Steer(Level& level) {
    const float x = RunnerX(level);
    if (!pointerDown) {
        pointer = {TOUCH_X, TOUCH_Y};
        engine::Input::QueuePointer({engine::PointerEventType::Down, 0, pointer});
        pointerDown = true;
        lastDragPixels = 0;
        lastRunnerX = x;
        return;
    }
    // The drag of the last frame shows how many pixels make a unit of track at this camera.
    const float moved = x - lastRunnerX;
    if (std::fabs(lastDragPixels) >= 4 && std::fabs(moved) > 0.01f && moved * lastDragPixels > 0)
        pixelsPerUnit = std::clamp(0.7f * pixelsPerUnit + 0.3f * lastDragPixels / moved, 20.0f, 600.0f);
    const float error = ChooseLane(level, x, RunnerZ(level)) - x;
    const float drag = std::clamp(error * pixelsPerUnit, -MAX_DRAG, MAX_DRAG);
    lastRunnerX = x;
    lastDragPixels = 0;
    if (std::fabs(error) < 0.05f) return;
    if (pointer.x + drag < EDGE_MARGIN || pointer.x + drag > 2 * TOUCH_X - EDGE_MARGIN) {
        Release();
        return;
    }
    pointer.x += drag;
    lastDragPixels = drag;
    engine::Input::QueuePointer({engine::PointerEventType::Move, 0, pointer});
}

void AutoplayBot::Release() {
    if (!pointerDown) return;
    engine::Input::QueuePointer({engine::PointerEventType::Up, 0, pointer});
    pointerDown = false;
}

void AutoplayBot::Claim(uint64_t frame) {
    if (frame % CLAIM_EVERY != 0) return;
    engine::SceneObject* button = engine::SceneObject::Find(CLAIM_BUTTON);
    if (button && button->ActiveInHierarchy()) engine::Input::QueueClick(CLAIM_BUTTON);
}

// The nearest thing worth running into: a drop when the tank is low, else a thirsty target.
float AutoplayBot::GoalX(Level& level, float runnerX, float runnerZ) const {
    float best = LOOK_AHEAD;
    float goal = runnerX;
    const bool thirsty = level.waterAmount < LOW_WATER;
    auto consider = [&](const engine::SceneObject& o, float weight) {
        const engine::Vec3 p = o.GetTransform().Position();
        const float ahead = (p.z - runnerZ) * weight;
        if (p.z < runnerZ + 0.5f || ahead >= best) return;
        best = ahead;
        goal = p.x;
    };
    for (const engine::Ref<CollectableItem>& pickup : pickups)
        if (pickup && pickup->GetSceneObject().ActiveInHierarchy())
            consider(pickup->GetSceneObject(), thirsty ? 0.5f : 2.0f);
    for (const engine::Ref<WateringItem>& target : targets)
        if (target && !target->IsComplete()) consider(target->GetSceneObject(), 1.0f);
    return std::clamp(goal, -LANE_LIMIT, LANE_LIMIT);
}

bool AutoplayBot::LaneBlocked(float x, float runnerZ) const {
    for (const engine::Ref<engine::Collider>& d : dangers) {
        const engine::Collider* c = d.Get();
        if (!c || !Live(*c)) continue;
        const engine::Vec3 p = c->GetSceneObject().GetTransform().TransformPoint(c->center);
        if (p.z < runnerZ - 1.0f || p.z > runnerZ + DANGER_AHEAD) continue;
        if (std::fabs(p.x - x) < HalfWidthX(*c) + RUNNER_HALF_WIDTH) return true;
    }
    return false;
}

// The free lane nearest the goal; with every lane blocked (a river not yet bridged), the goal.
float AutoplayBot::ChooseLane(Level& level, float runnerX, float runnerZ) const {
    const float goal = GoalX(level, runnerX, runnerZ);
    if (!LaneBlocked(goal, runnerZ)) return goal;
    float best = goal;
    float bestDistance = 1e9f;
    for (float x = -LANE_LIMIT; x <= LANE_LIMIT + 0.001f; x += LANE_STEP) {
        const float distance = std::fabs(x - goal) + 0.5f * std::fabs(x - runnerX);
        if (distance < bestDistance && !LaneBlocked(x, runnerZ)) {
            best = x;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace Drizzle
