// Draws the mesh of the MeshFilter on the same object, one material per sub-mesh.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    const Mesh* SharedGeometry() const override;
};

}  // namespace engine
