/*
 * Turns one camera view and the registered renderers into sorted draw items. BuildRenderList picks
 * a mesh for each renderer that passes the filters, culls it by its world bounds and passes the
 * survivors to AddDraws, which makes one item per material slot and puts it in the opaque or
 * transparent list. Sorting waits until both lists are complete.
 */
#include "engine/render/render_list.h"

#include <algorithm>
#include <array>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// The destroyed test comes first, so a destroyed renderer is asked nothing more.
bool Drawn(const Renderer& r, uint32_t cullingMask) {
    if (r.IsDestroyed() || !r.IsActiveAndEnabled()) return false;
    return Layers::InMask(r.GetSceneObject().Layer(), cullingMask);
}

void AddDraws(const CameraView& view, const Renderer& r, const Mesh& mesh, const Mat4& world,
              const Bounds& bounds, RenderList& out) {
    DrawItem item;
    item.renderer = &r;
    item.mesh = &mesh;
    item.mainTexture = r.MainTextureOverride();
    item.world = world;
    // A signed distance along the view direction, shared by all slots of the renderer: with the
    // camera at z = -10 looking along +z, a centre at z = 5 has depth 15.
    item.viewDepth = Vec3::Dot(bounds.center - view.position, view.forward);
    item.sortingOrder = r.sortingOrder;
    item.dynamic = r.IsDynamic();
    // Materials beyond the sub-meshes draw the last sub-mesh again, as extra passes.
    size_t slots = std::max<size_t>(std::max<size_t>(r.SharedMaterials().size(), 1),
                                    static_cast<size_t>(mesh.SubMeshCount()));
    // Three materials on two sub-meshes draw sub-meshes 0, 1, 1. One material on three sub-meshes
    // still gives three slots, and DrawMaterial supplies the default for the last two.
    for (size_t slot = 0; slot < slots; ++slot) {
        item.subMesh = std::min(static_cast<int>(slot), mesh.SubMeshCount() - 1);
        if (mesh.GetIndices(item.subMesh).empty()) continue;
        item.material = r.DrawMaterial(slot);
        item.queue = item.material->RenderQueue();
        out.triangles += mesh.TriangleCount(item.subMesh);
        auto& draws = item.material->IsTransparent() ? out.transparent : out.opaque;
        // Counted separately in the two lists, so it only orders draws within the same list.
        item.sequence = static_cast<uint32_t>(draws.size());
        draws.push_back(item);
    }
}

}  // namespace

void RenderList::SortDraws() {
    // Opaque draws share a few materials and meshes: grouped in linear time, in build order within
    // a group.
    opaqueOrder.Sort(opaque, [](const DrawItem& d) {
        return OpaqueOrder::Key{OpaqueOrder::Word(d.queue), d.material->Id(), d.mesh->Id()};
    });
    // Ties end on the build order, which makes the order total: std::sort then gives what a stable
    // sort would, without the buffer a stable sort allocates.
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Farther draws go first because nearer ones blend over them: depth 15 comes before depth
        // 5. Queue and sorting order have already had their say, so they override distance.
        if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
        return a.sequence < b.sequence;
    });
}

void RenderList::Reserve(size_t draws) {
    if (opaque.capacity() >= draws && transparent.capacity() >= draws) return;
    opaque.reserve(draws);
    transparent.reserve(draws);
    opaqueOrder.Reserve(draws);
}

// Clearing a vector keeps its capacity, so a list reused from frame to frame need not allocate
// again. Camera, settings and time keep their old values until the caller's build overwrites them.
void RenderList::Reset() {
    opaque.clear();
    transparent.clear();
    lights.clear();
    drawCalls = 0;
    triangles = 0;
    culled = 0;
}

void BuildRenderList(const CameraView& view, const std::vector<Renderer*>& renderers, RenderList& out,
                     size_t viewNumber) {
    out.Reset();
    out.camera = view;
    const Frustum frustum(view.viewProjection);
    for (const Renderer* r : renderers) {
        if (!r || !Drawn(*r, view.cullingMask)) continue;
        const Mesh* mesh = nullptr;
        if (r->IsDynamic()) {
            // Dynamic geometry is built for one view, so each view number has its own mesh;
            // sharing one would let a later view overwrite what an earlier list still points to.
            // If the build returns false, mesh stays null and the renderer is skipped.
            Mesh& built = r->ViewGeometry(viewNumber);
            built.Clear();
            if (r->BuildGeometry(view, built)) mesh = &built;
        } else {
            mesh = r->SharedGeometry();
        }
        // Tested ahead of the frustum, so renderers without geometry do not add to the culled
        // count.
        if (!mesh || mesh->VertexCount() == 0) continue;
        Mat4 world = r->GeometryToWorld();
        Bounds bounds = mesh->GetBounds().Transformed(world);
        if (frustum.Excludes(bounds)) {
            ++out.culled;
            continue;
        }
        AddDraws(view, *r, *mesh, world, bounds, out);
    }
    out.SortDraws();
    out.drawCalls = out.opaque.size() + out.transparent.size();
}

}  // namespace engine
