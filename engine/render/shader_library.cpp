#include "engine/render/shader_library.h"

#include <memory>

namespace engine {

namespace {

ShaderProperty FloatProperty(std::string name, float value) {
    ShaderProperty p;
    p.name = std::move(name);
    p.type = ShaderPropertyType::Float;
    p.floatDefault = value;
    return p;
}

ShaderProperty ColorProperty(std::string name, Color value) {
    ShaderProperty p;
    p.name = std::move(name);
    p.type = ShaderPropertyType::Color;
    p.colorDefault = value;
    return p;
}

ShaderProperty TextureProperty(std::string name, std::string fallback = "white") {
    ShaderProperty p;
    p.name = std::move(name);
    p.type = ShaderPropertyType::Texture;
    p.textureDefault = std::move(fallback);
    return p;
}

// The dissolve of a character that falls: "_Amount" 0 is intact, 1 is gone.
void AddDissolve(ShaderInfo& shader) {
    shader.keywords.push_back("ENABLE_DISSOLVE");
    shader.properties.push_back(TextureProperty("_DissolveTex"));
    shader.properties.push_back(FloatProperty("_Amount", 0));
    shader.properties.push_back(ColorProperty("_DissolveEdgeColor", {1.0f, 0.55f, 0.1f, 1.0f}));
    shader.properties.push_back(FloatProperty("_DissolveEdgeWidth", 0.05f));
}

std::vector<ShaderInfo> BuiltIns() {
    std::vector<ShaderInfo> list;
    ShaderInfo standard{"Standard",
                        true,
                        {ColorProperty("_Color", Color::White()), TextureProperty("_MainTex"),
                         ColorProperty("_EmissionColor", Color::Black())},
                        {}};
    AddDissolve(standard);
    list.push_back(standard);

    ShaderInfo toon{
        "Toon",
        true,
        {TextureProperty("_MainTexture"), ColorProperty("_Color", Color::White()),
         ColorProperty("_SColor", {0.6f, 0.6f, 0.7f, 1.0f}), FloatProperty("_ShadeThreshold", 0.5f)},
        {}};
    AddDissolve(toon);
    list.push_back(toon);

    list.push_back(
        {"Unlit", false, {ColorProperty("_Color", Color::White()), TextureProperty("_MainTex")}, {}});
    list.push_back(
        {"Particles", false, {ColorProperty("_Color", Color::White()), TextureProperty("_MainTex")}, {}});
    list.push_back(
        {"Sprite", false, {ColorProperty("_Color", Color::White()), TextureProperty("_MainTex")}, {}});
    list.push_back(
        {"Line", false, {ColorProperty("_Color", Color::White()), TextureProperty("_MainTex")}, {}});
    list.push_back({"Grass",
                    true,
                    {ColorProperty("_Color", Color::White()), TextureProperty("_MainTex"),
                     FloatProperty("_TuftSize", 0.3f)},
                    {}});
    return list;
}

std::vector<std::unique_ptr<ShaderInfo>>& Table() {
    static std::vector<std::unique_ptr<ShaderInfo>> table = [] {
        std::vector<std::unique_ptr<ShaderInfo>> t;
        for (ShaderInfo& s : BuiltIns()) t.push_back(std::make_unique<ShaderInfo>(std::move(s)));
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

const ShaderInfo* ShaderLibrary::Find(std::string_view name) {
    for (const auto& s : Table())
        if (s->name == name) return s.get();
    return nullptr;
}

void ShaderLibrary::Register(ShaderInfo shader) {
    for (auto& s : Table()) {
        if (s->name != shader.name) continue;
        *s = std::move(shader);
        return;
    }
    Table().push_back(std::make_unique<ShaderInfo>(std::move(shader)));
}

std::vector<std::string> ShaderLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& s : Table()) names.push_back(s->name);
    return names;
}

}  // namespace engine
