/*
 * Starts a single flight and destroys the icon's scene object when it ends, which is why isFlying
 * is not reset.
 */
#include "game/economy/money_animation.h"

#include "engine/core/scene_object.h"
#include "game/economy/fly_path.h"

void MoneyAnimation::FlyToPos(engine::Vec2 from, engine::Vec2 pos) {
    if (isFlying) return;
    isFlying = true;
    // The flight begins wherever the rectangle is, so the start position is written first.
    if (engine::RectTransform* rect = tfRect.Get()) rect->anchoredPosition = from;
    StartRoutine(FlightRoutine(pos));
}

engine::Routine MoneyAnimation::FlightRoutine(engine::Vec2 pos) {
    engine::Routine flight = economy_detail::FlyRoutine(tfRect, pos, randomDistance, timer);
    co_await flight;
    engine::SceneObject::Destroy(&GetSceneObject());
}
