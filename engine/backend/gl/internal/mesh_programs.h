// The mesh programs of the shaders in the library: one per shader and variant, built from the
// shader's table (its lit flag, defines and keywords) over one program source.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/gl/internal/gl_program.h"

namespace engine {

class Material;
struct ShaderInfo;
struct ShaderProperty;

// Uniforms every mesh program has that come from the view and the draw, not from a material.
enum class MeshUniform {
    ViewProjection,
    CameraPosition,
    FogFactor,
    FogColor,
    PointScale,
    PointProjection,
    PointSize,
    Ambient,
    LightDirection,
    LightColor,
    Time,
    Count
};

// A shader property this program reads, and where.
struct PropertyUniform {
    const ShaderProperty* property = nullptr;
    GLint location = -1;
    GLint scaleOffset = -1;  // textures: scale and offset of the coordinates
};

struct MeshProgram {
    const ShaderInfo* shader = nullptr;
    std::unique_ptr<GlProgram> program;
    std::array<GLint, static_cast<size_t>(MeshUniform::Count)> uniforms{};
    // Only the properties this variant uses: a keyword's uniforms are bound while it is on.
    std::vector<PropertyUniform> properties;
    uint64_t viewSerial = 0;  // the view the uniforms of MeshUniform were last set for

    GLint Location(MeshUniform u) const { return uniforms[static_cast<size_t>(u)]; }
};

class MeshPrograms {
public:
    // Points drawn without a size of their own are this big, in world units.
    static constexpr float DEFAULT_POINT_SIZE = 0.1f;

    explicit MeshPrograms(GlslDialect language) : dialect(language) {}

    // Variant bits of a draw of `material` with `shader`: points or not, `textured` when the draw
    // brings its own main texture (a sprite's), and the shader's keywords the material enables.
    static uint32_t VariantFor(const ShaderInfo& shader, const Material& material, bool points,
                               bool textured);

    // None when the variant fails to compile; the error is logged once per variant.
    MeshProgram* Get(const ShaderInfo& shader, uint32_t variant);
    // Builds the variants each shader is likely to draw with, so the first frame does not stall;
    // false with the first compiler error.
    [[nodiscard]] bool CompileAll(std::string& error);

private:
    using Key = std::pair<const ShaderInfo*, uint32_t>;

    std::unique_ptr<MeshProgram> Compile(const ShaderInfo& shader, uint32_t variant,
                                         std::string& error) const;
    static std::string Defines(const ShaderInfo& shader, uint32_t variant);

    GlslDialect dialect;
    std::map<Key, std::unique_ptr<MeshProgram>> programs;  // null where compiling failed
};

}  // namespace engine
