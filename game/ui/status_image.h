// A two-state picture switch: one object shown when active, the other when not.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

class StatusImage : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objActive;
    engine::Ref<engine::SceneObject> objInActive;

    void OnSetActive(bool isActive);
};
