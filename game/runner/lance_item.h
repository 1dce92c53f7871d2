// A lance across the track; its texture repeats with its length, and it vanishes from view once
// the character's top collider has passed through it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/contact_listener.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/runner/level_item.h"

namespace Drizzle {

class LanceItem : public LevelItem, public engine::ContactListener {
public:
    engine::Ref<engine::Renderer> render;
    int32_t characterLayer = -1;
    std::shared_ptr<engine::Material> mat;

    void BeginLevel() override;
    void OnAutoTexture();
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Drizzle
