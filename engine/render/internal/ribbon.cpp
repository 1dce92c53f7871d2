/*
 * Turns a list of points into a flat strip of triangles that faces the camera. BuildRibbon
 * measures the length along the points, sets two vertices at each, joins neighbouring rows with
 * two triangles and copies the result into the mesh. The working lists are shared within a thread,
 * so clearing them again empties what an earlier caller still refers to.
 */
#include "engine/render/internal/ribbon.h"

#include "engine/render/render_list.h"

namespace engine {

namespace {

Vec3 Side(Vec3 tangent, Vec3 point, const CameraView& view) {
    // An orthographic camera looks the same way everywhere; in perspective the direction differs
    // for each point.
    Vec3 toCamera = view.orthographic ? -view.forward : (view.position - point).Normalized();
    Vec3 side = Vec3::Cross(tangent, toCamera).Normalized();
    // A segment pointing straight at the camera has no side; any one is as good.
    return side.LengthSquared() > 0 ? side : view.up;
}

struct StripLists {
    std::vector<float> along;
    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<uint32_t> indices;
};

StripLists& ClearedStripLists() {
    static thread_local StripLists lists;
    lists.along.clear();
    lists.vertices.clear();
    lists.colors.clear();
    lists.uv.clear();
    lists.indices.clear();
    return lists;
}

}  // namespace

RibbonPoints& ClearedRibbonPoints() {
    static thread_local RibbonPoints points;
    points.positions.clear();
    points.widths.clear();
    points.colors.clear();
    return points;
}

bool BuildRibbon(const RibbonPoints& points, bool loop, const CameraView& view, Mesh& out) {
    const std::vector<Vec3>& positions = points.positions;
    const size_t n = positions.size();
    if (n < 2 || points.widths.size() != n || points.colors.size() != n) return false;
    const size_t rows = loop ? n + 1 : n;  // a loop repeats the first point at the end
    // Wraps the index: a loop of 4 points has 5 rows, and row 4 reads point 0.
    auto at = [&positions, n](size_t i) { return positions[i % n]; };

    StripLists& strip = ClearedStripLists();
    strip.along.resize(rows, 0.0f);
    for (size_t i = 1; i < rows; ++i) strip.along[i] = strip.along[i - 1] + Vec3::Distance(at(i - 1), at(i));
    // If all points coincide the length is 0; dividing by 1 instead keeps u at 0.
    float length = strip.along.back() > 0 ? strip.along.back() : 1.0f;

    for (size_t i = 0; i < rows; ++i) {
        Vec3 p = at(i);
        // In a loop the first and last rows use the same two neighbours, so their edges meet at
        // the seam. An open strip's ends use their single neighbour.
        Vec3 prev = (i == 0) ? (loop ? at(n - 1) : p) : at(i - 1);
        Vec3 next = (i + 1 == rows) ? (loop ? at(1) : p) : at(i + 1);
        Vec3 side = Side((next - prev).Normalized(), p, view) * (points.widths[i % n] * 0.5f);
        strip.vertices.push_back(p + side);
        strip.vertices.push_back(p - side);
        strip.colors.push_back(points.colors[i % n]);
        strip.colors.push_back(points.colors[i % n]);
        float u = strip.along[i] / length;
        strip.uv.push_back({u, 1});
        strip.uv.push_back({u, 0});
    }
    for (uint32_t i = 0; i + 1 < rows; ++i) {
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        // a and c on the + side, b and d on the - side: clockwise seen from the camera.
        strip.indices.insert(strip.indices.end(), {a, c, d, a, d, b});
    }
    // The first copy that fails ends the chain, and the later lists are not copied.
    return out.CopyVertices(strip.vertices) && out.CopyColors(strip.colors) && out.CopyUV(strip.uv) &&
           out.CopyTriangles(strip.indices);
}

}  // namespace engine
