// The mesh programs of the built-in shaders, compiled per variant when first drawn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/gl/internal/gl_program.h"

namespace engine {

class Material;

enum MeshVariant : uint32_t {
    MESH_LIT = 1u << 0,
    MESH_TOON = 1u << 1,
    MESH_DISSOLVE = 1u << 2,
    MESH_POINTS = 1u << 3,
    MESH_GRASS = 1u << 4,
    MESH_SOFT_DISC = 1u << 5,
};

// How a material's shader maps onto the mesh program.
struct MeshShaderTraits {
    uint32_t variant = MESH_LIT;
    const char* mainTexture = "_MainTex";
    bool cullOff = false;  // sprites, particles and lines are seen from both sides
    bool isGrass = false;
    bool softDisc = false;  // particles without a texture draw as soft round blobs
};

class MeshPrograms {
public:
    explicit MeshPrograms(GlslDialect dialect) : dialect(dialect) {}

    // Unknown shaders draw as "Standard", so a misnamed one still shows lit.
    static MeshShaderTraits TraitsOf(std::string_view shaderName);
    // The variant `material` needs for a draw of points or not; `textured` when the draw brings
    // its own main texture (a sprite's).
    static uint32_t VariantFor(const Material& material, const MeshShaderTraits& traits, bool points,
                               bool textured);

    // None when the variant fails to compile; the error is logged once per variant.
    GlProgram* Get(uint32_t variant);
    const std::map<uint32_t, std::unique_ptr<GlProgram>>& Compiled() const { return programs; }
    // Builds every variant the game can ask for, so the first frame does not stall; false with
    // the first compiler error.
    bool CompileAll(std::string& error);

private:
    static std::string Defines(uint32_t variant);

    GlslDialect dialect;
    std::map<uint32_t, std::unique_ptr<GlProgram>> programs;  // null where compiling failed
};

}  // namespace engine
