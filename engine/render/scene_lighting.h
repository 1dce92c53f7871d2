// Sets a scene's ambient and sky colours from its data.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_settings.h"

namespace engine {

// Applies its values to the render settings while it is enabled; the last one enabled wins, and
// the defaults come back when the one in force is disabled.
class SceneLighting : public Component {
public:
    Color ambientColor = RenderSettings{}.ambientColor;
    Color skyColor = RenderSettings{}.skyColor;
    Color horizonColor = RenderSettings{}.horizonColor;
    float fogStart = RenderSettings{}.fogStart;
    float fogEnd = RenderSettings{}.fogEnd;

    // Pushes changed fields to the render settings while this one is in force.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
