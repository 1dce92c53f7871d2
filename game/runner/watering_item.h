// The base of every watering target: counts bullet hits, shows progress through its subclass and
// finishes with a shake, a haptic, a sound, optional money and an optional camera pause.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/virtual_camera.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/physics/contact_listener.h"
#include "engine/render/material.h"
#include "game/runner/level_item.h"

namespace Drizzle {

class Level;

// Progress is the fraction of hits still needed: 1 untouched, 0 finished. The shooting sensor
// finds a target by the tag "Shooting" on its body; a hit is a collider tagged "Bullet" entering
// one of its trigger volumes.
class WateringItem : public LevelItem, public engine::ContactListener {
public:
    int32_t HP = 2;
    int32_t bonusMoney = 0;
    engine::Ref<engine::SceneObject> objColorChange;
    engine::Color flashColor{0, 0, 0, 1};
    engine::Ref<engine::VirtualCamera> animationPauseVC;
    int32_t currentTarget = 0;
    bool isReachTarget = false;
    engine::Ref<Level> garLevel;
    bool complete = false;
    float flashLeft = 0;  // the running flash: seconds until the main colour returns
    engine::Color mainColor{1, 1, 1, 1};
    std::shared_ptr<engine::Material> mat;

    void BeginLevel() override;
    void UpdateLevel(float dt) override;
    void OnTriggerEnter(engine::Collider& other) override;
    virtual void UpdateProgress(float /*progress*/) {}
    virtual void TriggerFinish();
    virtual void OnAnimationDone();

    bool IsComplete() const { return complete; }

private:
    // A countdown rather than a timed routine: hits come several times a second.
    void Flash();
};

}  // namespace Drizzle
