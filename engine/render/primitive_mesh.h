// Builders of the primitive shapes every model of the game is made of.
#pragma once

#include <memory>

#include "engine/core/enum_name.h"
#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveType { None, Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad };

// As data names them; "Cube" is another name for a box.
inline constexpr EnumName<PrimitiveType> PRIMITIVE_TYPE_NAMES[] = {
    {"None", PrimitiveType::None},         {"Box", PrimitiveType::Box},
    {"Cube", PrimitiveType::Box},          {"Sphere", PrimitiveType::Sphere},
    {"Cylinder", PrimitiveType::Cylinder}, {"Capsule", PrimitiveType::Capsule},
    {"Cone", PrimitiveType::Cone},         {"Plane", PrimitiveType::Plane},
    {"Quad", PrimitiveType::Quad}};

// Sizes follow the common engine convention, so object scale gives the final size: box 1 x 1 x 1;
// sphere diameter 1; cylinder and capsule diameter 1, height 2; cone base diameter 1, height 1
// (apex up); plane 10 x 10 on x and z facing +y; quad 1 x 1 on x and y facing -z. All are centred
// on the origin, with normals and texture coordinates.
struct PrimitiveSettings {
    PrimitiveType shape = PrimitiveType::Box;
    int segments = 24;  // around the vertical axis (sphere, cylinder, capsule, cone)
    int rings = 16;     // from pole to pole (sphere, capsule); squares per side (plane)
};

class PrimitiveMesh {
public:
    static std::shared_ptr<Mesh> Create(const PrimitiveSettings& settings);
    static std::shared_ptr<Mesh> Create(PrimitiveType shape) { return Create(PrimitiveSettings{shape}); }
    // Replaces what `mesh` holds with the shape; false (mesh untouched) for None.
    [[nodiscard]] static bool Build(Mesh& mesh, const PrimitiveSettings& settings);

    static void BuildBox(Mesh& mesh);
    static void BuildSphere(Mesh& mesh, int segments, int rings);
    static void BuildCylinder(Mesh& mesh, int segments);
    static void BuildCapsule(Mesh& mesh, int segments, int rings);
    static void BuildCone(Mesh& mesh, int segments);
    static void BuildPlane(Mesh& mesh, int squares);
    static void BuildQuad(Mesh& mesh);
};

const char* PrimitiveTypeName(PrimitiveType type);

}  // namespace engine
