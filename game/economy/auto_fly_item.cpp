/*
 * Flies a reward icon between two points and reports its arrival. Fly stores the ends, amount and
 * callback, OnEnable starts the flight, and Arrive reports it, whether the flight ran out or an
 * app pause cut it short. A nonzero flyingRoutine marks a running flight.
 */
#include "game/economy/auto_fly_item.h"

#include <utility>

#include "game/economy/fly_path.h"

void AutoFlyItem::Awake() {
    rectTransform = GetComponent<engine::RectTransform>();
    image = GetComponent<engine::Image>();
}

void AutoFlyItem::OnEnable() {
    flyingRoutine = StartRoutine(FlightRoutine());
}

void AutoFlyItem::Fly(engine::Vec2 start, engine::Vec2 destination, int cost, Callback callback) {
    callbackDone = std::move(callback);
    cash = cost;
    if (engine::RectTransform* rect = rectTransform.Get()) rect->anchoredPosition = start;
    from = start;
    to = destination;
    // A running flight is stopped without its callback, which was replaced above. The new flight
    // starts at the next OnEnable, not here.
    if (flyingRoutine != 0) StopRoutine(flyingRoutine);
    flyingRoutine = 0;
}

void AutoFlyItem::SetIconPack(ITEM_TYPE pack) {
    iconPack = pack;
    const size_t index = static_cast<size_t>(pack);
    engine::Image* picture = image.Get();
    // A type without a sprite keeps the old picture, but iconPack has already changed and is what
    // the callback gets.
    if (!picture || index >= spritePacks.size()) return;
    if (picture->sprite == spritePacks[index]) return;
    picture->SetSprite(spritePacks[index]);
    isDirty = true;
}

void AutoFlyItem::LateUpdate() {
    if (!isDirty) return;
    isDirty = false;
    if (engine::Image* picture = image.Get()) picture->SetNativeSize();
}

void AutoFlyItem::OnApplicationPause(bool paused) {
    if (!paused || flyingRoutine == 0) return;
    StopRoutine(flyingRoutine);
    flyingRoutine = 0;
    Arrive();
}

engine::Routine AutoFlyItem::FlightRoutine() {
    if (engine::RectTransform* rect = rectTransform.Get()) rect->anchoredPosition = from;
    engine::Routine flight = economy_detail::FlyRoutine(rectTransform, to, randomDistance, timer);
    co_await flight;
    flyingRoutine = 0;
    Arrive();
}

void AutoFlyItem::Arrive() {
    // Moved out before the call, so the callback can run Fly on this item again without its new
    // callback being cleared.
    Callback callback = std::move(callbackDone);
    callbackDone = nullptr;
    if (callback) callback(cash, this, iconPack);
}
