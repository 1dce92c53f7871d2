#include "engine/render/shader_library.h"

#include <memory>

#include "engine/render/material.h"

namespace engine {

namespace {

ShaderProperty FloatProperty(std::string name, float value, std::string uniform) {
    ShaderProperty p;
    p.name = std::move(name);
    p.type = ShaderPropertyType::Float;
    p.floatDefault = value;
    p.uniform = std::move(uniform);
    return p;
}

ShaderProperty ColorProperty(std::string name, Color value, std::string uniform = "") {
    ShaderProperty p;
    p.name = std::move(name);
    p.type = ShaderPropertyType::Color;
    p.colorDefault = value;
    p.uniform = std::move(uniform);
    return p;
}

ShaderProperty TextureProperty(std::string name, std::string uniform, int unit) {
    ShaderProperty p;
    p.name = std::move(name);
    p.type = ShaderPropertyType::Texture;
    p.uniform = std::move(uniform);
    p.textureUnit = unit;
    return p;
}

ShaderProperty MainColor() {
    return ColorProperty("_Color", Color::White());
}

ShaderProperty MainTexture(std::string name = "_MainTex") {
    return TextureProperty(std::move(name), "uMainTex", 0);
}

// The world size of the points of a point mesh.
ShaderProperty PointSize() {
    return FloatProperty("_PointSize", 0.1f, "uPointSize");
}

ShaderInfo Shader(std::string name, bool lit, std::vector<ShaderProperty> properties) {
    ShaderInfo s;
    s.name = std::move(name);
    s.lit = lit;
    s.properties = std::move(properties);
    return s;
}

// The dissolve of a character that falls: "_Amount" 0 is intact, 1 is gone.
ShaderInfo WithDissolve(ShaderInfo shader) {
    shader.keywords.push_back("ENABLE_DISSOLVE");
    shader.properties.push_back(TextureProperty("_DissolveTex", "uDissolveTex", 1));
    shader.properties.push_back(FloatProperty("_Amount", 0, "uDissolveAmount"));
    shader.properties.push_back(
        ColorProperty("_DissolveEdgeColor", {1.0f, 0.55f, 0.1f, 1.0f}, "uDissolveEdgeColor"));
    shader.properties.push_back(FloatProperty("_DissolveEdgeWidth", 0.05f, "uDissolveEdgeWidth"));
    return shader;
}

// Seen from both sides, as flat cards and strips are.
ShaderInfo TwoSided(ShaderInfo shader) {
    shader.twoSided = true;
    return shader;
}

// A tuft's blades as point shapes. A blade of n segments has two corners on each of its n lower
// levels, left then right, from the base up, and its tip last; the program bends it.
constexpr int TUFT_BLADES = 5;
constexpr int BLADE_SEGMENTS = 1;

void AddBlades(ShaderInfo& shader, int blades, int segments) {
    const int perBlade = 2 * segments + 1;
    shader.pointCorners = blades * perBlade;
    auto corner = [](int c) { return static_cast<uint8_t>(c); };
    for (int b = 0; b < blades; ++b) {
        const int first = b * perBlade;
        const int tip = first + 2 * segments;
        for (int level = 0; level + 1 < segments; ++level) {
            const int left = first + 2 * level;
            for (int c : {left, left + 2, left + 1, left + 1, left + 2, left + 3})
                shader.pointTriangles.push_back(corner(c));
        }
        for (int c : {tip - 2, tip, tip - 1}) shader.pointTriangles.push_back(corner(c));
    }
}

std::vector<ShaderInfo> BuiltIns() {
    std::vector<ShaderInfo> list;
    list.push_back(
        WithDissolve(Shader("Standard", true,
                            {MainColor(), MainTexture(),
                             ColorProperty("_EmissionColor", Color::Black(), "uEmission"), PointSize()})));

    ShaderInfo toon = Shader("Toon", true,
                             {MainTexture("_MainTexture"), MainColor(),
                              ColorProperty("_SColor", {0.6f, 0.6f, 0.7f, 1.0f}, "uShadeColor"),
                              FloatProperty("_ShadeThreshold", 0.5f, "uShadeThreshold")});
    toon.defines.push_back("TOON");
    list.push_back(WithDissolve(std::move(toon)));

    list.push_back(Shader("Unlit", false, {MainColor(), MainTexture(), PointSize()}));
    // The camera fade is applied to each particle's colour when its quad is built.
    ShaderInfo particles =
        TwoSided(Shader("Particles", false,
                        {MainColor(), MainTexture(), FloatProperty("_CameraNearFadeDistance", 0, ""),
                         FloatProperty("_CameraFarFadeDistance", 0, "")}));
    // Particles without a texture draw as soft round blobs; DROPLET_SHAPE draws drops of water
    // worked out in the program instead of sampled (on a software renderer a texture lookup costs
    // more than the rest of a particle's pixel).
    particles.untexturedDefine = "SOFT_DISC";
    particles.untexturedIsDisc = true;
    particles.keywords.push_back("DROPLET_SHAPE");
    particles.discKeywords.push_back("DROPLET_SHAPE");
    list.push_back(std::move(particles));
    list.push_back(TwoSided(Shader("Sprite", false, {MainColor(), MainTexture()})));
    list.push_back(TwoSided(Shader("Line", false, {MainColor(), MainTexture()})));

    // Each point of a point mesh becomes a tuft of blades this many units high, standing on the
    // point and swaying in the wind (the strength is how far a tip leans, in tuft widths).
    ShaderInfo grass = Shader("Grass", true,
                              {MainColor(), MainTexture(), FloatProperty("_TuftSize", 0.3f, "uPointSize"),
                               FloatProperty("_WindStrength", 0.12f, "uWindStrength"),
                               FloatProperty("_WindSpeed", 1.6f, "uWindSpeed")});
    grass.defines.push_back("GRASS");
    grass.pointReach = "_TuftSize";
    AddBlades(grass, TUFT_BLADES, BLADE_SEGMENTS);
    list.push_back(std::move(grass));
    return list;
}

struct Table {
    std::vector<std::unique_ptr<ShaderInfo>> shaders;
    std::vector<std::unique_ptr<ShaderInfo>> replaced;
};

Table& Shaders() {
    static Table table = [] {
        Table t;
        for (ShaderInfo& s : BuiltIns()) t.shaders.push_back(std::make_unique<ShaderInfo>(std::move(s)));
        return t;
    }();
    return table;
}

}  // namespace

const ShaderProperty* ShaderInfo::Find(std::string_view property) const {
    for (const ShaderProperty& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

const ShaderProperty* ShaderInfo::Find(std::string_view property, ShaderPropertyType type) const {
    const ShaderProperty* p = Find(property);
    return p && p->type == type ? p : nullptr;
}

bool ShaderInfo::HasKeyword(std::string_view keyword) const {
    for (const std::string& k : keywords)
        if (k == keyword) return true;
    return false;
}

const ShaderProperty* ShaderInfo::MainTexture() const {
    for (const ShaderProperty& p : properties)
        if (p.type == ShaderPropertyType::Texture && p.textureUnit == 0) return &p;
    return nullptr;
}

bool ShaderInfo::DrawsDisc(const Material& material) const {
    for (const std::string& k : discKeywords)
        if (material.IsKeywordEnabled(k)) return true;
    if (!untexturedIsDisc) return false;
    const ShaderProperty* main = MainTexture();
    auto it = main ? material.Textures().find(main->name) : material.Textures().end();
    return it == material.Textures().end() || !it->second.texture;
}

const ShaderInfo* ShaderLibrary::Find(std::string_view name) {
    for (const auto& s : Shaders().shaders)
        if (s->name == name) return s.get();
    return nullptr;
}

void ShaderLibrary::Register(ShaderInfo shader) {
    Table& table = Shaders();
    auto fresh = std::make_unique<ShaderInfo>(std::move(shader));
    for (auto& s : table.shaders) {
        if (s->name != fresh->name) continue;
        table.replaced.push_back(std::move(s));
        s = std::move(fresh);
        return;
    }
    table.shaders.push_back(std::move(fresh));
}

std::vector<std::string> ShaderLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& s : Shaders().shaders) names.push_back(s->name);
    return names;
}

std::vector<const ShaderInfo*> ShaderLibrary::All() {
    std::vector<const ShaderInfo*> all;
    for (const auto& s : Shaders().shaders) all.push_back(s.get());
    return all;
}

}  // namespace engine
