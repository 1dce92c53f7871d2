/*
 * Copies a scene's colours and fog range into the render system's shared settings, but only while
 * this component is the one in force, so disabling one that has since been displaced changes
 * nothing.
 */
#include "engine/render/scene_lighting.h"

#include <algorithm>

#include "engine/render/render_system.h"

namespace engine {

void SceneLighting::Apply() {
    RenderSystem& system = RenderSystem::Get();
    if (system.LightingInForce() != this) return;
    RenderSettings& s = system.Settings();
    s.ambientColor = ambientColor;
    s.skyColor = skyColor;
    s.horizonColor = horizonColor;
    s.fogStart = std::max(fogStart, 0.0f);
    s.fogEnd = std::max(fogEnd, s.fogStart + 0.01f);  // an empty range would divide by zero
}

void SceneLighting::OnEnable() {
    // Comes before Apply, which returns early for a component not in force.
    RenderSystem::Get().SetLightingInForce(this);
    Apply();
}

void SceneLighting::OnDisable() {
    RenderSystem& system = RenderSystem::Get();
    if (system.LightingInForce() != this) return;
    system.SetLightingInForce(nullptr);
    system.Settings() = RenderSettings{};
}

}  // namespace engine
