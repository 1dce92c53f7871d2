// The trigger volume ahead of the runner that lists the watering targets inside it and wishes to
// shoot while one of them is unfinished.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/physics/contact_listener.h"
#include "game/runner/level_item.h"

namespace Drizzle {

class Character;
class WateringItem;

class DetectShooting : public LevelItem, public engine::ContactListener {
public:
    engine::Ref<Character> mainCharater;
    engine::Ref<engine::SceneObject> objDisplay;
    engine::Ref<engine::SceneObject> tfMoving;
    std::vector<engine::Ref<WateringItem>> listObjects;  // one entry per entering collider
    bool isShoot = false;

    void Awake() override;
    void BeginLevel() override;
    void FixedUpdateLevel(float dt) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool GetShoot() const { return isShoot; }
    void SetShoot(bool value);
    // Counts the listed targets that still exist and are unfinished; the wish follows.
    void CheckList();

private:
    static WateringItem* TargetOf(engine::Collider& other);

    // The aim's tint runs between these, kept here so the tween's callback stays small enough to be
    // stored without allocating.
    engine::Color tintFrom;
    engine::Color tintTo;
};

}  // namespace Drizzle
