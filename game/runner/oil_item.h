// An oil blob that patrols between two points until it is washed clean, then stops and smiles.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/runner/watering_item.h"
#include "game/ui/emoji.h"

namespace Drizzle {

class OilItem : public WateringItem {
public:
    float TimeMove = 2;        // seconds per leg
    engine::Ref<Emoji> emoji;  // its mood bubble
    std::shared_ptr<engine::Material> matComplete;
    engine::Ref<engine::Renderer> rend;
    engine::Ref<engine::Animator> animDone;
    engine::Ref<engine::SceneObject> tfPos1;
    engine::Ref<engine::SceneObject> tfPos2;
    engine::Ref<engine::SceneObject> tfMoving;
    engine::Ref<engine::SceneObject> nextPosition;
    engine::Ref<engine::SceneObject> lastPosition;
    int32_t currentPos = 1;
    bool isMove = true;
    float detalMove = 0;

    void BeginLevel() override;
    void UpdateLevel(float dt) override;
    void TriggerFinish() override;

private:
    void SwitchLeg();
};

}  // namespace Drizzle
