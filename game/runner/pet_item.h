// The pet that trots after a point beside the runner.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace Drizzle {

class PetItem : public engine::Component {
public:
    static constexpr float MOVE_SPEED = 5.5f;

    engine::Ref<engine::SceneObject> transformFollow;
    engine::Ref<engine::Animator> animator;

    void FixedUpdate() override;
    void OnRun();
};

}  // namespace Drizzle
