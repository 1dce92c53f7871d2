// The render module's types register by concept, each beside its type (assets, records and the
// components that draw them); RegisterRenderTypes calls them all.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/renderer.h"

namespace engine {

class Material;

// Friend of the components whose data fields are private.
class RenderReflection {
public:
    // The fields and bindable setters every renderer has.
    template <class T>
    static Reflect<T>& RendererFields(Reflect<T>& r) {
        return r.template Field<std::vector<std::shared_ptr<Material>>>("materials", &Renderer::materials)
            .template Field<int>("sortingOrder", &Renderer::sortingOrder)
            .Method("SetMaterialAlpha", static_cast<void (T::*)(float)>(&Renderer::SetMaterialAlpha));
    }
    static void RegisterMeshComponents();  // MeshFilter, MeshRenderer, SkinnedMeshRenderer
    static void RegisterLineComponents();  // LineRenderer, TrailRenderer
};

namespace render_types {

void RegisterMaterialType();   // Material (and BlendMode)
void RegisterTextureTypes();   // Texture, its generator settings, ".png" files
void RegisterMeshTypes();      // Mesh, PrimitiveSettings, blend shapes, the mesh components
void RegisterSpriteTypes();    // Sprite, SpriteAtlas, SpriteRenderer
void RegisterParticleTypes();  // ParticleSystem, its module records, ParticleSystemRenderer
void RegisterLineTypes();      // LineRenderer, TrailRenderer
void RegisterCameraType();     // Camera (and CameraClearFlags)
void RegisterLightTypes();     // Light (and LightType), SceneLighting

}  // namespace render_types
}  // namespace engine
