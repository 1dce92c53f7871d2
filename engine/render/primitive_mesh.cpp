#include "engine/render/primitive_mesh.h"

#include <algorithm>

namespace engine {

namespace {

// Lists grown shape by shape, handed to the mesh in one go.
struct MeshBuilder {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> indices;

    uint32_t Add(Vec3 p, Vec3 n, Vec2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Two clockwise triangles of the quad a-b-c-d given clockwise as seen from the front.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    void Finish(Mesh& mesh, const char* name) {
        mesh.Clear();
        mesh.name = name;
        mesh.SetVertices(std::move(vertices));
        mesh.SetNormals(std::move(normals));
        mesh.SetUV(std::move(uv));
        mesh.SetTriangles(std::move(indices));
    }
};

float Angle(int i, int segments) {
    return 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
}

// Rows of vertices around the y axis, given per row as (radius, y, normal y-part, v); rows are
// joined by quads. The side of a sphere, capsule, cylinder and cone are all such a lathe.
struct LatheRow {
    float radius;
    float y;
    float normalRadial;
    float normalY;
    float v;
};

void Lathe(MeshBuilder& b, const std::vector<LatheRow>& rows, int segments) {
    uint32_t first = static_cast<uint32_t>(b.vertices.size());
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (const LatheRow& row : rows) {
        for (int s = 0; s <= segments; ++s) {
            float a = Angle(s, segments);
            Vec3 radial{std::sin(a), 0, std::cos(a)};
            Vec3 normal =
                Vec3{radial.x * row.normalRadial, row.normalY, radial.z * row.normalRadial}.Normalized();
            b.Add({radial.x * row.radius, row.y, radial.z * row.radius}, normal,
                  {static_cast<float>(s) / static_cast<float>(segments), row.v});
        }
    }
    for (uint32_t r = 0; r + 1 < rows.size(); ++r) {
        // A row of radius 0 is a pole or an apex: its half of each quad would have no area.
        bool lowerPole = std::fabs(rows[r].radius) < 1e-6f;
        bool upperPole = std::fabs(rows[r + 1].radius) < 1e-6f;
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t lower = first + r * stride + s;
            uint32_t upper = first + (r + 1) * stride + s;
            // Seen from outside, going round by +angle moves to the viewer's left, so lower,
            // lower+1, upper+1, upper runs clockwise.
            if (!lowerPole) b.Triangle(lower, lower + 1, upper + 1);
            if (!upperPole) b.Triangle(lower, upper + 1, upper);
        }
    }
}

void Cap(MeshBuilder& b, float y, float radius, int segments, bool up) {
    Vec3 normal{0, up ? 1.0f : -1.0f, 0};
    uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = Angle(s, segments);
        b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, normal,
              {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        if (up) {
            b.Triangle(centre, first + s, first + s + 1);
        } else {
            b.Triangle(centre, first + s + 1, first + s);
        }
    }
}

// Rows of a hemisphere from its equator (at y = centreY) to its pole.
std::vector<LatheRow> HemisphereRows(float radius, float centreY, int rings, bool top, float v0, float v1) {
    std::vector<LatheRow> rows;
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / static_cast<float>(rings);
        float phi = t * PI * 0.5f;  // 0 at the equator, pi/2 at the pole
        float ny = std::sin(phi) * (top ? 1.0f : -1.0f);
        rows.push_back({std::cos(phi) * radius, centreY + ny * radius, std::cos(phi), ny, Lerp(v0, v1, t)});
    }
    if (!top) std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace

const char* PrimitiveTypeName(PrimitiveType type) {
    return NameIn(PRIMITIVE_TYPE_NAMES, type, "None");
}

std::shared_ptr<Mesh> PrimitiveMesh::Create(const PrimitiveSettings& settings) {
    auto mesh = std::make_shared<Mesh>();
    if (!Build(*mesh, settings)) return nullptr;
    return mesh;
}

bool PrimitiveMesh::Build(Mesh& mesh, const PrimitiveSettings& settings) {
    int segments = std::clamp(settings.segments, 3, 256);
    int rings = std::clamp(settings.rings, 1, 256);
    switch (settings.shape) {
        case PrimitiveType::None:
            return false;
        case PrimitiveType::Box:
            BuildBox(mesh);
            break;
        case PrimitiveType::Sphere:
            BuildSphere(mesh, segments, std::max(rings, 2));
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(mesh, segments);
            break;
        case PrimitiveType::Capsule:
            BuildCapsule(mesh, segments, std::max(rings, 2));
            break;
        case PrimitiveType::Cone:
            BuildCone(mesh, segments);
            break;
        case PrimitiveType::Plane:
            BuildPlane(mesh, rings);
            break;
        case PrimitiveType::Quad:
            BuildQuad(mesh);
            break;
    }
    return true;
}

void PrimitiveMesh::BuildBox(Mesh& mesh) {
    MeshBuilder b;
    // Each face: its normal and two in-plane axes (right, up as seen from outside).
    struct Face {
        Vec3 normal, right, up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        Vec3 c = f.normal * 0.5f;
        Vec3 r = f.right * 0.5f, u = f.up * 0.5f;
        uint32_t bl = b.Add(c - r - u, f.normal, {0, 0});
        uint32_t tl = b.Add(c - r + u, f.normal, {0, 1});
        uint32_t tr = b.Add(c + r + u, f.normal, {1, 1});
        uint32_t br = b.Add(c + r - u, f.normal, {1, 0});
        b.Quad(bl, tl, tr, br);
    }
    b.Finish(mesh, "Box");
}

void PrimitiveMesh::BuildSphere(Mesh& mesh, int segments, int rings) {
    MeshBuilder b;
    std::vector<LatheRow> rows;
    for (int r = 0; r <= rings; ++r) {
        float theta = PI * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the south pole
        float y = -std::cos(theta);
        float radial = std::sin(theta);
        rows.push_back(
            {radial * 0.5f, y * 0.5f, radial, y, static_cast<float>(r) / static_cast<float>(rings)});
    }
    Lathe(b, rows, segments);
    b.Finish(mesh, "Sphere");
}

void PrimitiveMesh::BuildCylinder(Mesh& mesh, int segments) {
    MeshBuilder b;
    Lathe(b, {{0.5f, -1.0f, 1, 0, 0}, {0.5f, 1.0f, 1, 0, 1}}, segments);
    Cap(b, 1.0f, 0.5f, segments, true);
    Cap(b, -1.0f, 0.5f, segments, false);
    b.Finish(mesh, "Cylinder");
}

void PrimitiveMesh::BuildCapsule(Mesh& mesh, int segments, int rings) {
    MeshBuilder b;
    int half = std::max(rings / 2, 1);
    // v runs 0..1 over the whole height of 2: a quarter for each hemisphere, half for the middle.
    std::vector<LatheRow> rows = HemisphereRows(0.5f, -0.5f, half, false, 0.25f, 0.0f);
    std::vector<LatheRow> top = HemisphereRows(0.5f, 0.5f, half, true, 0.75f, 1.0f);
    rows.insert(rows.end(), top.begin(), top.end());
    Lathe(b, rows, segments);
    b.Finish(mesh, "Capsule");
}

void PrimitiveMesh::BuildCone(Mesh& mesh, int segments) {
    MeshBuilder b;
    // The slant normal of a cone of radius 0.5 and height 1 leans up by atan(0.5).
    Lathe(b, {{0.5f, -0.5f, 1.0f, 0.5f, 0}, {0.0f, 0.5f, 1.0f, 0.5f, 1}}, segments);
    Cap(b, -0.5f, 0.5f, segments, false);
    b.Finish(mesh, "Cone");
}

void PrimitiveMesh::BuildPlane(Mesh& mesh, int squares) {
    MeshBuilder b;
    const uint32_t stride = static_cast<uint32_t>(squares + 1);
    for (int z = 0; z <= squares; ++z) {
        for (int x = 0; x <= squares; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(squares);
            float v = static_cast<float>(z) / static_cast<float>(squares);
            b.Add({(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, Vec3::Up(), {u, v});
        }
    }
    for (uint32_t z = 0; z < static_cast<uint32_t>(squares); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(squares); ++x) {
            uint32_t near = z * stride + x;
            uint32_t far = near + stride;
            // Seen from above (looking down -y with +z up the screen), near, far, far+1, near+1
            // runs clockwise.
            b.Quad(near, far, far + 1, near + 1);
        }
    }
    b.Finish(mesh, "Plane");
}

void PrimitiveMesh::BuildQuad(Mesh& mesh) {
    MeshBuilder b;
    Vec3 n{0, 0, -1};
    uint32_t bl = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t tl = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    uint32_t tr = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t br = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    b.Quad(bl, tl, tr, br);
    b.Finish(mesh, "Quad");
}

}  // namespace engine
