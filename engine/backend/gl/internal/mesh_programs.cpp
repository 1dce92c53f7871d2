/*
 * Chooses, builds and caches the GL program for a shader and a set of draw options. VariantFor
 * folds the options into a bit mask, Defines turns the mask into preprocessor lines, and Compile
 * puts those over the common mesh source and looks up the uniform locations. Get and CompileAll
 * fill the same map, keyed by the shader's address and the mask, so a ShaderInfo has to stay at
 * its address while its programs are in use.
 */
#include "engine/backend/gl/internal/mesh_programs.h"

#include "engine/backend/gl/internal/shader_sources.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader_library.h"

namespace engine {

namespace {

constexpr uint32_t VARIANT_POINTS = 1u << 0;
constexpr uint32_t VARIANT_UNTEXTURED = 1u << 1;
// Keyword i takes bit 2 + i, so keyword 0 is mask 4 and keyword 3 is mask 32.
constexpr uint32_t FIRST_KEYWORD_BIT = 2;
// Leaves 30 keywords in a 32-bit mask. The loops over keywords stop here, which keeps the shifts
// within the width of the type.
constexpr size_t MAX_KEYWORDS = 32 - FIRST_KEYWORD_BIT;

// Listed in the order of MeshUniform, because Compile stores locations by index. A new enumerator
// needs its name at the same position, or the ones after it read the wrong uniform.
constexpr std::array<const char*, static_cast<size_t>(MeshUniform::Count)> MESH_UNIFORM_NAMES = {
    "uViewProjection", "uCameraPosition", "uFogFactor",      "uFogColor",   "uPointScale", "uPointProjection",
    "uPointSize",      "uAmbient",        "uLightDirection", "uLightColor", "uTime"};

void AddDefine(std::string& out, const std::string& name) {
    out += "#define " + name + "\n";
}

// A slot that exists in the material but holds no texture counts as having none.
bool HasMainTexture(const ShaderInfo& shader, const Material& material) {
    const ShaderProperty* main = shader.MainTexture();
    if (!main) return false;
    auto it = material.Textures().find(main->name);
    return it != material.Textures().end() && it->second.texture;
}

// Sampling the built-in white changes nothing but costs a software renderer a good part of its
// frame, and most materials have no texture at all.
bool MainTextureIsWhite(const ShaderInfo& shader) {
    const ShaderProperty* main = shader.MainTexture();
    return main && main->textureDefault == "white";
}

// Samplers read fixed units, so they are set once here rather than per draw.
std::vector<PropertyUniform> PropertyUniforms(const ShaderInfo& shader, const GlProgram& program) {
    std::vector<PropertyUniform> out;
    for (const ShaderProperty& p : shader.properties) {
        if (p.uniform.empty()) continue;
        PropertyUniform u{&p, program.Location(p.uniform.c_str()), -1};
        if (p.type == ShaderPropertyType::Texture) {
            // A variant that samples no main texture still places its coordinates (soft discs).
            u.scaleOffset = program.Location((p.uniform + "ST").c_str());
            // SetInt names no program, so this relies on Compile having called Use first.
            if (u.location >= 0) GlProgram::SetInt(u.location, p.textureUnit);
        }
        // GL reports -1 for a uniform the linked program does not use, so a property with neither
        // location has nothing to set in this variant.
        if (u.location < 0 && u.scaleOffset < 0) continue;
        out.push_back(u);
    }
    return out;
}

}  // namespace

// Points drawn without a texture, with a white default and keyword 0 enabled, give 1 | 2 | 4 = 7.
// The shader's untextured define does not count for points, since Defines leaves it out there and
// the extra bit would only build the same source twice.
uint32_t MeshPrograms::VariantFor(const ShaderInfo& shader, const Material& material, bool points,
                                  bool textured) {
    uint32_t variant = points ? VARIANT_POINTS : 0;
    bool changesLook = !shader.untexturedDefine.empty() && !points;
    if ((MainTextureIsWhite(shader) || changesLook) && !textured && !HasMainTexture(shader, material))
        variant |= VARIANT_UNTEXTURED;
    for (size_t i = 0; i < shader.keywords.size() && i < MAX_KEYWORDS; ++i)
        if (material.IsKeywordEnabled(shader.keywords[i])) variant |= 1u << (FIRST_KEYWORD_BIT + i);
    return variant;
}

std::string MeshPrograms::Defines(const ShaderInfo& shader, uint32_t variant) {
    std::string d;
    if (shader.lit) AddDefine(d, "LIT");
    for (const std::string& define : shader.defines) AddDefine(d, define);
    if (variant & VARIANT_POINTS) AddDefine(d, "POINTS");
    if ((variant & VARIANT_POINTS) && shader.pointCorners > 0)
        AddDefine(d, "POINT_CORNERS " + std::to_string(shader.pointCorners));
    // One bit can add two separate defines. Dropping the sampler is only equivalent when the
    // default is white, as multiplying by white changes nothing.
    if ((variant & VARIANT_UNTEXTURED) && MainTextureIsWhite(shader)) AddDefine(d, "NO_MAIN_TEXTURE");
    if ((variant & VARIANT_UNTEXTURED) && !(variant & VARIANT_POINTS) && !shader.untexturedDefine.empty())
        AddDefine(d, shader.untexturedDefine);
    for (size_t i = 0; i < shader.keywords.size() && i < MAX_KEYWORDS; ++i)
        if (variant & (1u << (FIRST_KEYWORD_BIT + i))) AddDefine(d, shader.keywords[i]);
    return d;
}

std::unique_ptr<MeshProgram> MeshPrograms::Compile(const ShaderInfo& shader, uint32_t variant,
                                                   std::string& error) const {
    // Goes in front of both stages, because the vertex stage calls Lit and Fogged itself for
    // grass.
    const std::string shading = shader_sources::MESH_SHADING;
    auto program =
        GlProgram::Create(dialect, shading + shader_sources::MESH_VERTEX,
                          shading + shader_sources::MESH_FRAGMENT, Defines(shader, variant), error);
    if (!program) {
        error = "shader '" + shader.name + "' (" + Defines(shader, variant) + "): " + error;
        return nullptr;
    }
    auto mesh = std::make_unique<MeshProgram>();
    mesh->shader = &shader;
    for (size_t i = 0; i < MESH_UNIFORM_NAMES.size(); ++i)
        mesh->uniforms[i] = program->Location(MESH_UNIFORM_NAMES[i]);
    // Must come before the uniform writes below, which go to the program in use.
    program->Use();
    GlProgram::SetFloat(mesh->Location(MeshUniform::PointSize), DEFAULT_POINT_SIZE);
    mesh->properties = PropertyUniforms(shader, *program);
    mesh->program = std::move(program);
    return mesh;
}

MeshProgram* MeshPrograms::Get(const ShaderInfo& shader, uint32_t variant) {
    Key key{&shader, variant};
    auto it = programs.find(key);
    if (it != programs.end()) return it->second.get();
    std::string error;
    auto program = Compile(shader, variant, error);
    if (!program) Log::Error("mesh program does not build: " + error, "gl");
    MeshProgram* raw = program.get();
    // A failed build is stored as null as well, so later calls return null without compiling or
    // logging again.
    programs.emplace(key, std::move(program));
    return raw;
}

// Covers the plain and point variants, the untextured ones where they apply, and each keyword
// alone; other combinations are left to Get. A shader with a white main texture, no untextured
// define and two keywords yields masks 0, 1, 2, 3, 4 and 8.
bool MeshPrograms::CompileAll(std::string& error) {
    for (const ShaderInfo* shader : ShaderLibrary::All()) {
        std::vector<uint32_t> variants = {0, VARIANT_POINTS};
        if (MainTextureIsWhite(*shader) || !shader->untexturedDefine.empty())
            variants.push_back(VARIANT_UNTEXTURED);
        if (MainTextureIsWhite(*shader)) variants.push_back(VARIANT_UNTEXTURED | VARIANT_POINTS);
        for (size_t i = 0; i < shader->keywords.size() && i < MAX_KEYWORDS; ++i) {
            variants.push_back(1u << (FIRST_KEYWORD_BIT + i));
            // Here back() is still the keyword mask pushed just above, so this adds the same
            // keyword in its untextured form.
            if (!shader->untexturedDefine.empty()) variants.push_back(VARIANT_UNTEXTURED | variants.back());
        }
        for (uint32_t v : variants) {
            Key key{shader, v};
            if (programs.count(key)) continue;
            auto program = Compile(*shader, v, error);
            if (!program) return false;
            programs.emplace(key, std::move(program));
        }
    }
    return true;
}

}  // namespace engine
