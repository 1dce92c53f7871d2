// The render module's data types register by concept, each beside its type; RegisterRenderTypes
// calls them all, then registers the components.
#pragma once

namespace engine::render_types {

void RegisterMaterialType();   // Material (and BlendMode)
void RegisterTextureTypes();   // Texture, its generator settings, ".png" files
void RegisterMeshTypes();      // Mesh, PrimitiveSettings, blend shapes
void RegisterSpriteTypes();    // Sprite, SpriteAtlas
void RegisterParticleTypes();  // the ParticleSystem's module records

}  // namespace engine::render_types
