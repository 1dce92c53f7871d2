// The shaders a material may name: each one's properties with their defaults and the GPU uniforms
// they feed, and its keywords. The GPU backend binds materials from these tables alone, so a shader
// is data here plus its branch in the backend's program source (docs/render.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Material;

enum class ShaderPropertyType { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float floatDefault = 0;
    Color colorDefault = Color::White();
    Vec4 vectorDefault;
    std::string textureDefault = "white";  // the backend's built-in "white", "black" or "grey"
    // The program uniform the value goes to; empty for a property read on the CPU ("_Color" travels
    // with each instance). A texture's uniform is its sampler; its scale and offset go to the same
    // name with "ST" appended.
    std::string uniform;
    // Textures: the unit the sampler reads. Unit 0 holds the main texture, which a sprite's replaces.
    int textureUnit = 0;
};

struct ShaderInfo {
    std::string name;
    bool lit = false;  // uses the scene's lights and ambient colour
    std::vector<ShaderProperty> properties;
    // Each keyword a material enables is defined under its own name in the program source.
    std::vector<std::string> keywords;
    // Defined in every program of this shader: the branches of the source it takes ("TOON").
    std::vector<std::string> defines;
    bool twoSided = false;  // drawn without culling back faces, as sprites and particles are
    // Defined when neither the material nor the draw brings a main texture.
    std::string untexturedDefine;
    // Where the shape drawn is a disc inscribed in the texture square, nothing in its corners: with
    // one of these keywords, or (untexturedIsDisc) without a main texture. Particles are then drawn
    // as octagons around the disc rather than squares, so fewer pixels are shaded.
    std::vector<std::string> discKeywords;
    bool untexturedIsDisc = false;
    // A point mesh drawn with this shader becomes these triangles at every point instead of a
    // point sprite: corner numbers 0 .. pointCorners - 1, three a triangle, clockwise on screen.
    // The program places each corner (POINT_CORNERS is defined, gl_VertexID % it is the corner),
    // so only the shape's own pixels are shaded.
    int pointCorners = 0;
    std::vector<uint8_t> pointTriangles;
    // The float property that bounds how far (world units) a point's shape reaches from it, so the
    // points a view cannot see are left out in slices.
    std::string pointReach;

    const ShaderProperty* Find(std::string_view property) const;
    const ShaderProperty* Find(std::string_view property, ShaderPropertyType type) const;
    bool HasKeyword(std::string_view keyword) const;
    // The texture property on unit 0; none for a shader without textures.
    const ShaderProperty* MainTexture() const;
    // Whether `material` (of this shader) draws a disc, as above.
    bool DrawsDisc(const Material& material) const;
};

// Built in: "Standard", "Toon", "Unlit", "Particles", "Sprite", "Line", "Grass" (see docs/render.md).
class ShaderLibrary {
public:
    static constexpr const char* DEFAULT_SHADER = "Standard";

    static const ShaderInfo* Find(std::string_view name);
    // Adds a shader or replaces the one of the same name. A replaced table stays alive, so what
    // already points into it (a backend's compiled programs) stays valid.
    static void Register(ShaderInfo shader);
    static std::vector<std::string> Names();
    // In registration order; the pointers stay valid for the life of the process.
    static std::vector<const ShaderInfo*> All();
};

}  // namespace engine
