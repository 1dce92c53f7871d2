/*
 * Keeps the render system's list of lights in step with enabled lights.
 */
#include "engine/render/light.h"

#include "engine/render/render_system.h"

namespace engine {

void Light::OnEnable() {
    RenderSystem::Get().AddLight(*this);
}

void Light::OnDisable() {
    RenderSystem::Get().RemoveLight(*this);
}

}  // namespace engine
