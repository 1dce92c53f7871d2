/*
 * Takes the geometry from the MeshFilter on the same object, null without one.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh_filter.h"

namespace engine {

const Mesh* MeshRenderer::SharedGeometry() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return nullptr;
    return filter->DrawnMesh();
}

}  // namespace engine
