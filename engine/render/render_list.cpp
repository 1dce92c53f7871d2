#include "engine/render/render_list.h"

#include <algorithm>
#include <array>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// The six planes of the view volume as (a, b, c, d) with a·x + b·y + c·z + d >= 0 inside,
// taken from the rows of the view-projection matrix (OpenGL clip space).
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    auto row = [&m](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
    auto sub = [](Vec4 a, Vec4 b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
    return {add(r3, r0), sub(r3, r0), add(r3, r1), sub(r3, r1), add(r3, r2), sub(r3, r2)};
}

bool Outside(const std::array<Vec4, 6>& planes, const Bounds& b) {
    Vec3 lo = b.Min(), hi = b.Max();
    for (const Vec4& p : planes) {
        // The corner furthest along the plane's normal; if even it is outside, all are.
        Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return true;
    }
    return false;
}

bool Drawn(const Renderer& r, uint32_t cullingMask) {
    if (r.IsDestroyed() || !r.IsActiveAndEnabled()) return false;
    int layer = r.GetSceneObject().Layer();
    return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
}

void AddDraws(const CameraView& view, const Renderer& r, const Mesh& mesh, const Mat4& world,
              const Bounds& bounds, RenderList& out) {
    DrawItem item;
    item.renderer = &r;
    item.mesh = &mesh;
    item.mainTexture = r.MainTextureOverride();
    item.world = world;
    item.viewDepth = Vec3::Dot(bounds.center - view.position, view.forward);
    item.sortingOrder = r.sortingOrder;
    item.dynamic = r.IsDynamic();
    // Materials beyond the sub-meshes draw the last sub-mesh again, as extra passes.
    size_t slots = std::max<size_t>(std::max<size_t>(r.SharedMaterials().size(), 1),
                                    static_cast<size_t>(mesh.SubMeshCount()));
    for (size_t slot = 0; slot < slots; ++slot) {
        item.subMesh = std::min(static_cast<int>(slot), mesh.SubMeshCount() - 1);
        if (mesh.GetIndices(item.subMesh).empty()) continue;
        item.material = r.DrawMaterial(slot);
        item.queue = item.material->RenderQueue();
        out.triangles += mesh.TriangleCount(item.subMesh);
        auto& draws = item.material->IsTransparent() ? out.transparent : out.opaque;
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
    const auto planes = FrustumPlanes(view.viewProjection);
    for (const Renderer* r : renderers) {
        if (!r || !Drawn(*r, view.cullingMask)) continue;
        const Mesh* mesh = nullptr;
        if (r->IsDynamic()) {
            Mesh& built = r->ViewGeometry(viewNumber);
            built.Clear();
            if (r->BuildGeometry(view, built)) mesh = &built;
        } else {
            mesh = r->SharedGeometry();
        }
        if (!mesh || mesh->VertexCount() == 0) continue;
        Mat4 world = r->GeometryToWorld();
        Bounds bounds = mesh->GetBounds().Transformed(world);
        if (Outside(planes, bounds)) {
            ++out.culled;
            continue;
        }
        AddDraws(view, *r, *mesh, world, bounds, out);
    }
    out.SortDraws();
    out.drawCalls = out.opaque.size() + out.transparent.size();
}

}  // namespace engine
