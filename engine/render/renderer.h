// Base of everything drawn in the 3D view: enabled flag, materials, and the geometry it hands to
// a render list.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/slot_list.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

struct CameraView;

// Which built-in material draws a renderer that has none.
enum class DefaultMaterialKind { Mesh, Sprite, Line, Particles };

// Materials: SharedMaterial() is the material as assigned (often one asset shared by many
// renderers); GetMaterial() makes this renderer its own copy on first use, so writing to it
// changes only this renderer, and returns that copy from then on. Assigning a material again
// makes the slot shared again.
//
// A renderer is drawn while it is enabled and its object is active in the hierarchy; it is known
// to the render system from OnEnable to OnDisable.
class Renderer : public Component {
public:
    int sortingOrder = 0;  // among transparent draws of the same queue, higher draws later

    std::shared_ptr<Material> SharedMaterial() const;
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    // Same as SetSharedMaterial: the assigned material is not this renderer's own copy.
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // This renderer's own copy of the first material (of the default one when none is assigned).
    std::shared_ptr<Material> GetMaterial();
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    bool HasOwnMaterial(int slot = 0) const;

    // Setters on the own material, for animation bindings and fades, and readers of what is
    // drawn (which make no copy).
    void SetMaterialColor(std::string_view property, Color color);
    void SetMaterialFloat(std::string_view property, float value);
    void SetMaterialAlpha(float alpha);
    Color GetMaterialColor(std::string_view property = Material::COLOR) const;
    float GetMaterialFloat(std::string_view property) const;

    // What a render list draws. A renderer either has geometry of its own that does not depend
    // on the camera (SharedGeometry) or builds it for each view (IsDynamic, BuildGeometry).
    virtual const Mesh* SharedGeometry() const { return nullptr; }
    virtual bool IsDynamic() const { return false; }
    // Fills `out` for `view`; false when there is nothing to draw.
    virtual bool BuildGeometry(const CameraView& /*view*/, Mesh& /*out*/) const { return false; }
    // The mesh a dynamic renderer's geometry is built into for the frame's view number `view`,
    // kept from frame to frame so that a steady renderer reuses its storage.
    Mesh& ViewGeometry(size_t view) const;
    // Makes room for the most a dynamic renderer may build, before it first shows.
    virtual void ReserveGeometry() {}
    // The same room in the mesh of one more view (a camera more than the frame had before).
    virtual void ReserveViewGeometry(size_t /*view*/) {}
    // Geometry space to world space: the object's matrix, or identity for world-space geometry.
    virtual Mat4 GeometryToWorld() const;
    // Drawn instead of the material's "_MainTex" (a sprite's texture).
    virtual const Texture* MainTextureOverride() const { return nullptr; }
    virtual DefaultMaterialKind DefaultMaterial() const { return DefaultMaterialKind::Mesh; }
    // The material drawn for a slot: the assigned one, or the engine's default.
    const Material* DrawMaterial(size_t slot) const;
    // The world box of what is drawn; empty at the object's position when nothing is.
    virtual Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderReflection;  // reads and writes the private fields from data
    friend class RenderSystem;

    size_t renderSlot = NO_SLOT;  // place in the render system's list

    std::shared_ptr<Material> OwnSlot(size_t slot);

    std::vector<std::shared_ptr<Material>> materials;
    // Copies made by GetMaterial; a slot is own while it holds one of these. Weak, so a freed
    // copy can never be mistaken for a later material at the same address.
    std::vector<std::weak_ptr<Material>> ownCopies;
    mutable std::vector<std::unique_ptr<Mesh>> viewGeometry;
};

}  // namespace engine
