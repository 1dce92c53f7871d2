#include "engine/render/render_types.h"

#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/internal/type_registration.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

// Friend of the components whose data fields are private.
class RenderReflection {
public:
    static void RegisterComponents();

private:
    template <class T>
    static Reflect<T>& RendererFields(Reflect<T>& r);
};

// The fields and bindable setters every renderer has.
template <class T>
Reflect<T>& RenderReflection::RendererFields(Reflect<T>& r) {
    return r.template Field<std::vector<std::shared_ptr<Material>>>("materials", &Renderer::materials)
        .template Field<int>("sortingOrder", &Renderer::sortingOrder)
        .Method("SetMaterialAlpha", static_cast<void (T::*)(float)>(&Renderer::SetMaterialAlpha));
}

void RenderReflection::RegisterComponents() {
    Reflect<MeshFilter>("MeshFilter")
        .Field("mesh", &MeshFilter::mesh)
        .Field("primitive", &MeshFilter::primitive);
    Reflect<MeshRenderer> meshRenderer("MeshRenderer");
    RendererFields(meshRenderer);
    Reflect<SkinnedMeshRenderer> skinned("SkinnedMeshRenderer");
    RendererFields(skinned)
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
    Reflect<LineRenderer> line("LineRenderer");
    RendererFields(line)
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    Reflect<TrailRenderer> trail("TrailRenderer");
    RendererFields(trail)
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting)
        .Method("Clear", &TrailRenderer::Clear);
    Reflect<SpriteRenderer> sprite("SpriteRenderer");
    RendererFields(sprite)
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    Reflect<ParticleSystemRenderer> particleRenderer("ParticleSystemRenderer");
    RendererFields(particleRenderer);
    Reflect<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
        .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Method("Emit", &ParticleSystem::Emit);
    Reflect<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect);
    Reflect<Light>("Light")
        .Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
    Reflect<SceneLighting>("SceneLighting")
        .Field("ambientColor", &SceneLighting::ambientColor)
        .Field("skyColor", &SceneLighting::skyColor)
        .Field("horizonColor", &SceneLighting::horizonColor)
        .Field("fogStart", &SceneLighting::fogStart)
        .Field("fogEnd", &SceneLighting::fogEnd)
        .Method("Apply", &SceneLighting::Apply);
}

void RegisterRenderTypes() {
    EnumNames::Register<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                           {"SolidColor", CameraClearFlags::SolidColor},
                                           {"Depth", CameraClearFlags::Depth},
                                           {"Nothing", CameraClearFlags::Nothing}});
    EnumNames::Register<LightType>({{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    render_types::RegisterMaterialType();
    render_types::RegisterTextureTypes();
    render_types::RegisterMeshTypes();
    render_types::RegisterSpriteTypes();
    render_types::RegisterParticleTypes();
    RenderReflection::RegisterComponents();
}

}  // namespace engine
