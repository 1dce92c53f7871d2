// One reward icon flying from where it was earned to its HUD counter.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/item_type.h"

// Prepared while inactive (Fly, SetIconPack); the flight starts when its object is enabled and
// ends with callbackDone(cash, this, iconPack), once. An app pause ends a running flight at once
// with its callback, so a pooled item goes home immediately.
class AutoFlyItem : public engine::Component {
public:
    using Callback = std::function<void(int amount, AutoFlyItem* item, ITEM_TYPE type)>;

    float randomDistance = 1;
    float timer = 1;  // seconds: a third bursting, two thirds homing
    std::vector<std::shared_ptr<engine::Sprite>> spritePacks;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

    void Fly(engine::Vec2 from, engine::Vec2 to, int cost, Callback callbackDone);
    void SetIconPack(ITEM_TYPE pack);

    int Cash() const { return cash; }
    ITEM_TYPE IconPack() const { return iconPack; }
    bool IsFlying() const { return flyingRoutine != 0; }

private:
    engine::Routine FlightRoutine();
    void Arrive();

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> image;
    ITEM_TYPE iconPack = ITEM_TYPE::WATER;
    bool isDirty = false;
    engine::Vec2 from;
    engine::Vec2 to;
    int cash = 0;
    Callback callbackDone;
    engine::RoutineId flyingRoutine = 0;
};
