// Forwards an animation event to calls bound in data and to one set in code.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_event.h"

class AnimationEventTrigger : public engine::Component {
public:
    engine::UiEvent<> actionEvent;
    std::function<void(engine::SceneObject*)> sysActionEvent;  // may be empty

    // Called by an animation clip.
    void TriggerEvent();
};
