/*
 * Manages a renderer's materials and its link to the render system. Materials are shared until
 * someone asks for one to change: GetMaterial and the setters go through OwnSlot, which swaps in a
 * private copy, while drawing and the getters read through DrawMaterial and copy nothing. Enabling
 * and disabling add the renderer to the system's list and take it out.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace engine {

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

// Changes the first slot only; further slots keep their materials.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
        return;
    }
    materials.front() = std::move(material);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
}

bool Renderer::HasOwnMaterial(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= materials.size()) return false;
    const Material* m = materials[static_cast<size_t>(slot)].get();
    // Needed before the search: an expired entry locks to null and would match an empty slot.
    if (!m) return false;
    return std::any_of(ownCopies.begin(), ownCopies.end(),
                       [m](const auto& own) { return own.lock().get() == m; });
}

// Returns the slot's private copy, making it on first use. The slot must already exist, which is
// why GetMaterial adds an empty one first; an empty slot gets a copy of the default material.
std::shared_ptr<Material> Renderer::OwnSlot(size_t slot) {
    if (HasOwnMaterial(static_cast<int>(slot))) return materials[slot];
    const Material* source = DrawMaterial(slot);
    auto copy = std::make_shared<Material>(*source);
    copy->name = (source->name.empty() ? source->ShaderName() : source->name) + " (Instance)";
    copy->SetResourcePath("");
    // Drops entries whose material is gone, so replacing materials again and again does not grow
    // the list.
    std::erase_if(ownCopies, [](const auto& own) { return own.expired(); });
    ownCopies.push_back(copy);
    materials[slot] = copy;
    return copy;
}

// Meshes are held by pointer, so a reference to an earlier view's mesh survives the growth of the
// vector.
Mesh& Renderer::ViewGeometry(size_t view) const {
    while (viewGeometry.size() <= view) viewGeometry.push_back(std::make_unique<Mesh>());
    return *viewGeometry[view];
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (materials.empty()) materials.push_back(nullptr);
    return OwnSlot(0);
}

// With no slots the result is empty; unlike GetMaterial, this adds none.
std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < materials.size(); ++i) out.push_back(OwnSlot(i));
    return out;
}

// The first write makes the private copy, so other renderers with the same shared material keep
// their look.
void Renderer::SetMaterialColor(std::string_view property, Color color) {
    GetMaterial()->SetColor(property, color);
}

void Renderer::SetMaterialFloat(std::string_view property, float value) {
    GetMaterial()->SetFloat(property, value);
}

void Renderer::SetMaterialAlpha(float alpha) {
    GetMaterial()->SetAlpha(alpha);
}

Color Renderer::GetMaterialColor(std::string_view property) const {
    return DrawMaterial(0)->GetColor(property);
}

float Renderer::GetMaterialFloat(std::string_view property) const {
    return DrawMaterial(0)->GetFloat(property);
}

// A missing or empty slot falls back to the default for this renderer's kind, so callers can use
// the result without a null test.
const Material* Renderer::DrawMaterial(size_t slot) const {
    if (slot < materials.size() && materials[slot]) return materials[slot].get();
    return RenderSystem::Get().DefaultMaterial(DefaultMaterial()).get();
}

Mat4 Renderer::GeometryToWorld() const {
    return GetTransform().LocalToWorldMatrix();
}

Bounds Renderer::WorldBounds() const {
    const Mesh* mesh = SharedGeometry();
    // Without geometry the bounds shrink to the object's position.
    if (!mesh || mesh->VertexCount() == 0) return Bounds(GetTransform().Position(), Vec3{});
    return mesh->GetBounds().Transformed(GeometryToWorld());
}

void Renderer::OnEnable() {
    RenderSystem::Get().AddRenderer(*this);
}

void Renderer::OnDisable() {
    RenderSystem::Get().RemoveRenderer(*this);
}

}  // namespace engine
