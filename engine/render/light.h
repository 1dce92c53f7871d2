// A light of the 3D view.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Directional, Point };

// A directional light shines along its object's +z; a point light from its position out to range.
class Light : public Component {
public:
    LightType lightType = LightType::Directional;  // not "type": data keeps that for the component
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights only

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
