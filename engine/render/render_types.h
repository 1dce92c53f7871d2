// Registration of the render module's component, asset and record types, and its file loaders.
#pragma once

namespace engine {

// Idempotent. Components: MeshFilter, MeshRenderer, SkinnedMeshRenderer, LineRenderer,
// TrailRenderer, SpriteRenderer, ParticleSystem, ParticleSystemRenderer, Camera, Light,
// SceneLighting. Data assets: Material, Texture, Mesh, Sprite, SpriteAtlas. Files: ".png".
void RegisterRenderTypes();

}  // namespace engine
