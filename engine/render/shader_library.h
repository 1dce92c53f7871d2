// The shaders a material may name, with the properties and keywords each offers and their
// defaults. This is the contract with the GPU backend, which implements every shader listed here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class ShaderPropertyType { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float floatDefault = 0;
    Color colorDefault = Color::White();
    Vec4 vectorDefault;
    std::string textureDefault = "white";  // the backend's built-in "white", "black" or "grey"
};

struct ShaderInfo {
    std::string name;
    bool lit = false;  // uses the scene's lights and ambient colour
    std::vector<ShaderProperty> properties;
    std::vector<std::string> keywords;

    const ShaderProperty* Find(std::string_view property) const;
    const ShaderProperty* Find(std::string_view property, ShaderPropertyType type) const;
    bool HasKeyword(std::string_view keyword) const;
};

// Built in: "Standard", "Toon", "Unlit", "Particles", "Sprite", "Line", "Grass" (see docs/render.md).
class ShaderLibrary {
public:
    static constexpr const char* DEFAULT_SHADER = "Standard";

    static const ShaderInfo* Find(std::string_view name);
    // Adds a shader or replaces the one of the same name.
    static void Register(ShaderInfo shader);
    static std::vector<std::string> Names();
};

}  // namespace engine
