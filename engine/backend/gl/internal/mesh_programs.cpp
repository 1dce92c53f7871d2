#include "engine/backend/gl/internal/mesh_programs.h"

#include "engine/backend/gl/internal/shader_sources.h"
#include "engine/core/log.h"
#include "engine/render/material.h"

namespace engine {

namespace {
constexpr const char* DISSOLVE_KEYWORD = "ENABLE_DISSOLVE";
}  // namespace

MeshShaderTraits MeshPrograms::TraitsOf(std::string_view shaderName) {
    MeshShaderTraits t;
    if (shaderName == "Toon") {
        t.variant = MESH_LIT | MESH_TOON;
        t.mainTexture = "_MainTexture";
    } else if (shaderName == "Grass") {
        t.isGrass = true;
    } else if (shaderName == "Unlit") {
        t.variant = 0;
    } else if (shaderName == "Particles" || shaderName == "Sprite" || shaderName == "Line") {
        t.variant = 0;
        t.cullOff = true;
        t.softDisc = shaderName == "Particles";
    }
    return t;
}

uint32_t MeshPrograms::VariantFor(const Material& material, const MeshShaderTraits& traits, bool points,
                                  bool textured) {
    uint32_t variant = traits.variant;
    if (traits.softDisc && !points && !textured && !material.GetTexture(traits.mainTexture))
        variant |= MESH_SOFT_DISC;
    if (points) variant |= MESH_POINTS;
    if (points && traits.isGrass) variant |= MESH_GRASS;
    if ((variant & MESH_LIT) && material.IsKeywordEnabled(DISSOLVE_KEYWORD)) variant |= MESH_DISSOLVE;
    return variant;
}

std::string MeshPrograms::Defines(uint32_t variant) {
    std::string d;
    if (variant & MESH_LIT) d += "#define LIT\n";
    if (variant & MESH_TOON) d += "#define TOON\n";
    if (variant & MESH_DISSOLVE) d += "#define DISSOLVE\n";
    if (variant & MESH_POINTS) d += "#define POINTS\n";
    if (variant & MESH_GRASS) d += "#define GRASS\n";
    if (variant & MESH_SOFT_DISC) d += "#define SOFT_DISC\n";
    return d;
}

GlProgram* MeshPrograms::Get(uint32_t variant) {
    auto it = programs.find(variant);
    if (it != programs.end()) return it->second.get();
    std::string error;
    auto program = GlProgram::Create(dialect, shader_sources::MESH_VERTEX, shader_sources::MESH_FRAGMENT,
                                     Defines(variant), error);
    if (!program) Log::Error("mesh program " + Defines(variant) + "does not build: " + error, "gl");
    GlProgram* raw = program.get();
    programs.emplace(variant, std::move(program));
    return raw;
}

bool MeshPrograms::CompileAll(std::string& error) {
    const uint32_t variants[] = {0,
                                 MESH_SOFT_DISC,
                                 MESH_POINTS,
                                 MESH_LIT,
                                 MESH_LIT | MESH_DISSOLVE,
                                 MESH_LIT | MESH_TOON,
                                 MESH_LIT | MESH_TOON | MESH_DISSOLVE,
                                 MESH_LIT | MESH_POINTS,
                                 MESH_LIT | MESH_POINTS | MESH_GRASS};
    for (uint32_t v : variants) {
        if (programs.count(v)) continue;
        auto program = GlProgram::Create(dialect, shader_sources::MESH_VERTEX, shader_sources::MESH_FRAGMENT,
                                         Defines(v), error);
        if (!program) {
            error = "mesh program " + Defines(v) + error;
            return false;
        }
        programs.emplace(v, std::move(program));
    }
    return true;
}

}  // namespace engine
