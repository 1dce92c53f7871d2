/*
 * Registers the render module's types group by group, through one function for each, so a new
 * group needs its own call in RegisterRenderTypes.
 */
#include "engine/render/render_types.h"

#include "engine/render/internal/type_registration.h"

namespace engine {

void RegisterRenderTypes() {
    render_types::RegisterMaterialType();
    render_types::RegisterTextureTypes();
    render_types::RegisterMeshTypes();
    render_types::RegisterSpriteTypes();
    render_types::RegisterParticleTypes();
    render_types::RegisterLineTypes();
    render_types::RegisterCameraType();
    render_types::RegisterLightTypes();
}

}  // namespace engine
