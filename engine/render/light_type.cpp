// The Light and SceneLighting components.
#include "engine/render/internal/type_registration.h"

#include "engine/render/light.h"
#include "engine/render/scene_lighting.h"

namespace engine::render_types {

void RegisterLightTypes() {
    // The enum's names are registered first, before the Light field that uses the enum.
    EnumNames::Register<LightType>({{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    // The quoted names are separate from the C++ members, so renaming a member must leave its
    // string alone or existing data stops matching.
    Reflect<Light>("Light")
        .Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
    // Apply is exposed as a method beside the plain fields.
    Reflect<SceneLighting>("SceneLighting")
        .Field("ambientColor", &SceneLighting::ambientColor)
        .Field("skyColor", &SceneLighting::skyColor)
        .Field("horizonColor", &SceneLighting::horizonColor)
        .Field("fogStart", &SceneLighting::fogStart)
        .Field("fogEnd", &SceneLighting::fogEnd)
        .Method("Apply", &SceneLighting::Apply);
}

}  // namespace engine::render_types
