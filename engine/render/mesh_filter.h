// Holds the mesh a MeshRenderer on the same object draws: an asset, a built-in primitive, or a
// mesh built at run time.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

// SharedMesh() is the mesh as assigned, possibly shared with other filters; GetMesh() gives this
// filter its own copy on first use (as materials do). With no mesh assigned, `primitive` names a
// built-in shape, shared by every filter that names it.
class MeshFilter : public Component {
public:
    PrimitiveType primitive = PrimitiveType::None;

    std::shared_ptr<Mesh> SharedMesh() const;
    // The same without taking a reference, for the renderer's per-frame use.
    const Mesh* DrawnMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    // This filter's own mesh, copied from the shared one on first use (empty when there is none).
    std::shared_ptr<Mesh> GetMesh();
    // Assigns a mesh this filter owns (the grass and tube builders hand over fresh meshes).
    void SetMesh(std::shared_ptr<Mesh> value);

private:
    friend class RenderReflection;  // reads and writes the private fields from data

    std::shared_ptr<Mesh> mesh;
    bool ownsMesh = false;
    // The shared primitive last looked up, so drawing does not ask the render system each frame.
    mutable std::shared_ptr<Mesh> primitiveMesh;
    mutable PrimitiveType primitiveMeshShape = PrimitiveType::None;
};

}  // namespace engine
