// A mushroom that pops up once when the character runs into it.
#pragma once

#include "engine/anim/animator.h"
#include "engine/physics/contact_listener.h"
#include "game/runner/losing_water_item.h"

namespace Drizzle {

class MushroomItem : public LosingWaterItem, public engine::ContactListener {
public:
    engine::Ref<engine::Animator> animMushroom;
    bool isActive = false;  // popped up; apart from the water cost's flag

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Drizzle
