/*
 * Builds a square tube mesh along a cubic Bezier curve. Start takes the control points from the
 * markers and gives the MeshFilter the result of CreateMesh, which samples the curve, adds a ring
 * of four vertices per sample through TubeBuilder and joins neighbouring rings with triangles.
 */
#include "game/visuals/bezier_3d.h"

#include <cstdint>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_filter.h"

using engine::Vec2;
using engine::Vec3;

namespace {

struct TubeBuilder {
    Vec3 side, lift, offset;  // half edge across, half edge along f, the quarter-edge shift
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;

    void Ring(Vec3 p) {
        for (Vec3 v : {p + side + lift + offset, p - side + lift + offset, p - side - lift + offset,
                       p + side - lift + offset})
            vertices.push_back(v);
        for (Vec2 t : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 1}}) uv.push_back(t);
    }
    void Triangles(std::initializer_list<uint32_t> list) { triangles.insert(triangles.end(), list); }
};

// An unset marker leaves its control point at the value it already had.
Vec3 Locate(const engine::Ref<engine::SceneObject>& marker, Vec3 fallback) {
    return marker ? marker->GetTransform().Position() : fallback;
}

}  // namespace

// The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At t = 0 the
// result is p0, at t = 1 it is p3.
Vec3 Bezier3D::PointOnPath(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void Bezier3D::SetControlPoints(Vec3 from, Vec3 to, Vec3 first, Vec3 second) {
    start = from;
    end = to;
    handle1 = first;
    handle2 = second;
}

void Bezier3D::Start() {
    SetControlPoints(Locate(tfStart, start), Locate(tfEnd, end), Locate(tfHandle1, handle1),
                     Locate(tfHandle2, handle2));
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(CreateMesh());
}

std::shared_ptr<engine::Mesh> Bezier3D::CreateMesh() const {
    const float h = thickness / 2, q = thickness / 4;
    const Vec3 f{0, 0, -1};
    // At least one segment, which also keeps the divisions by n below valid.
    const int n = resolution < 1 ? 1 : resolution;
    TubeBuilder tube;
    tube.lift = f * h;
    // The start cap names vertices 0 to 3 before they exist; the first pass of the loop adds them.
    tube.Triangles({2, 1, 0, 0, 3, 2});
    for (int i = 0; i < n; ++i) {
        const Vec3 p = PointOnPath(static_cast<float>(i) / n, start, handle1, handle2, end);
        const Vec3 next = PointOnPath(static_cast<float>(i + 1) / n, start, handle1, handle2, end);
        // The ends stand upright, so the caps lie flat.
        const Vec3 dir = (i == 0 || i == n - 1) ? Vec3{0, 1, 0} : (next - p).Normalized();
        // For an upright dir and a thickness of 0.25, side is (0.125, 0, 0) and offset is (0.0625,
        // 0, 0).
        tube.side = Vec3::Cross(f, dir) * h;
        tube.offset = tube.side.Normalized() * q;
        const auto w = static_cast<uint32_t>(tube.vertices.size());
        tube.Ring(p);
        // Four side faces of two triangles each. Indices w + 4 to w + 7 belong to the following
        // ring, which the next pass adds or, on the last pass, the closing ring below.
        tube.Triangles({w + 6, w + 5, w + 1, w + 1, w + 2, w + 6, w + 7, w + 3, w,     w,     w + 4, w + 7,
                        w + 1, w + 5, w + 4, w + 4, w,     w + 1, w + 3, w + 7, w + 6, w + 6, w + 2, w + 3});
        if (i < n - 1) continue;
        const auto e = static_cast<uint32_t>(tube.vertices.size());
        tube.Ring(next);
        // Wound the opposite way to the start cap, so the two caps face away from each other.
        tube.Triangles({e, e + 1, e + 2, e + 2, e + 3, e});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Bezier tube";
    (void)mesh->SetVertices(std::move(tube.vertices));
    (void)mesh->SetTriangles(std::move(tube.triangles));
    (void)mesh->SetUV(std::move(tube.uv));
    mesh->RecalculateNormals();
    mesh->Optimize();
    return mesh;
}
