// The event system's default scene ray cast, over the physics world.
#pragma once

#include "engine/ui/event_system.h"

namespace engine::ui_internal {

EventSystem::SceneRaycaster PhysicsSceneRaycaster();

}  // namespace engine::ui_internal
