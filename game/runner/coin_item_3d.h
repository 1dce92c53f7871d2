// A coin taken through a 2D trigger; raises the service layer's coin event with 5, once.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"
#include "game/platform/int_event.h"

namespace Drizzle {

class CoinItem3D : public engine::Component, public engine::ContactListener {
public:
    static constexpr int COIN_VALUE = 5;

    engine::Ref<engine::SceneObject> objEffect;
    engine::Ref<engine::SceneObject> objDisplay;
    std::shared_ptr<Quillo::IntEvent> InGameCoinEvent;
    bool isCollect = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Drizzle
