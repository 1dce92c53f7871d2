#include "engine/render/internal/ribbon.h"

#include "engine/render/render_list.h"

namespace engine {

namespace {
Vec3 Side(Vec3 tangent, Vec3 point, const CameraView& view) {
    Vec3 toCamera = view.orthographic ? -view.forward : (view.position - point).Normalized();
    Vec3 side = Vec3::Cross(tangent, toCamera).Normalized();
    // A segment pointing straight at the camera has no side; any one is as good.
    return side.LengthSquared() > 0 ? side : view.up;
}
}  // namespace

bool BuildRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, bool loop, const CameraView& view, Mesh& out) {
    const size_t n = points.size();
    if (n < 2 || widths.size() != n || colors.size() != n) return false;
    const size_t rows = loop ? n + 1 : n;  // a loop repeats the first point at the end
    auto at = [&points, n](size_t i) { return points[i % n]; };

    std::vector<float> along(rows, 0.0f);
    for (size_t i = 1; i < rows; ++i) along[i] = along[i - 1] + Vec3::Distance(at(i - 1), at(i));
    float length = along.back() > 0 ? along.back() : 1.0f;

    std::vector<Vec3> vertices;
    std::vector<Color> vertexColors;
    std::vector<Vec2> uv;
    vertices.reserve(rows * 2);
    for (size_t i = 0; i < rows; ++i) {
        Vec3 p = at(i);
        Vec3 prev = (i == 0) ? (loop ? at(n - 1) : p) : at(i - 1);
        Vec3 next = (i + 1 == rows) ? (loop ? at(1) : p) : at(i + 1);
        Vec3 side = Side((next - prev).Normalized(), p, view) * (widths[i % n] * 0.5f);
        vertices.push_back(p + side);
        vertices.push_back(p - side);
        vertexColors.push_back(colors[i % n]);
        vertexColors.push_back(colors[i % n]);
        float u = along[i] / length;
        uv.push_back({u, 1});
        uv.push_back({u, 0});
    }
    std::vector<uint32_t> indices;
    indices.reserve((rows - 1) * 6);
    for (uint32_t i = 0; i + 1 < rows; ++i) {
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        // a and c on the + side, b and d on the - side: clockwise seen from the camera.
        indices.insert(indices.end(), {a, c, d, a, d, b});
    }
    out.SetVertices(std::move(vertices));
    out.SetColors(std::move(vertexColors));
    out.SetUV(std::move(uv));
    out.SetTriangles(std::move(indices));
    return true;
}

}  // namespace engine
