/*
 * Keeps a material's drawing state as a shader name plus maps of named properties, and resolves
 * what is read from them. Float, colour and vector getters try the material's own map, then the
 * shader's default, then a fixed fallback, while texture getters look only at the material's slot.
 * Setters touch the stamp behind Id() and Version(), and the keyword calls do so only when the set
 * really changes.
 */
#include "engine/render/material.h"

#include "engine/render/shader_library.h"

namespace engine {

namespace {
// The maps compare with std::less<>, so a string_view is looked up without building a string. The
// pointer is to the stored value and lasts only while that entry does.
template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The value set on the material, else the shader's default of that kind, else `fallback`.
template <class Map, class T>
T Lookup(const Map& map, std::string_view key, const ShaderInfo* shader, ShaderPropertyType type,
         T ShaderProperty::*defaultValue, T fallback) {
    if (const T* v = FindIn(map, key)) return *v;
    // The kind is part of the search, so a name the shader declares as a colour gives no default
    // to GetFloat.
    const ShaderProperty* p = shader ? shader->Find(key, type) : nullptr;
    return p ? p->*defaultValue : fallback;
}

// Builds a string key only when the name is new, so setting the same property again makes no new
// key.
template <class Map, class T>
void Store(Map& map, std::string_view key, T value) {
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(std::string(key), std::move(value));
        return;
    }
    it->second = std::move(value);
}
}  // namespace

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {
}

void Material::SetShaderName(std::string shaderName) {
    shader = std::move(shaderName);
    stamp.Touch();
}

// Looked up by name on each call, so there is no pointer here to refresh after SetShaderName.
const ShaderInfo* Material::Shader() const {
    return ShaderLibrary::Find(shader);
}

void Material::SetBlend(BlendMode mode) {
    blend = mode;
    stamp.Touch();
}

// An explicit queue wins over the blend mode. With renderQueue at -1, an Alpha material gives
// 3000, and switching it to Opaque gives 2000.
int Material::RenderQueue() const {
    if (renderQueue >= 0) return renderQueue;
    return blend == BlendMode::Opaque ? QUEUE_OPAQUE : QUEUE_TRANSPARENT;
}

void Material::SetRenderQueue(int queue) {
    // Every negative value is stored as -1, while 0 counts as an explicit queue.
    renderQueue = queue < 0 ? -1 : queue;
    stamp.Touch();
}

void Material::SetDoubleSided(bool value) {
    doubleSided = value;
    stamp.Touch();
}

void Material::SetFloat(std::string_view property, float value) {
    Store(floats, property, value);
    stamp.Touch();
}

float Material::GetFloat(std::string_view property) const {
    return Lookup(floats, property, Shader(), ShaderPropertyType::Float, &ShaderProperty::floatDefault, 0.0f);
}

void Material::SetColor(std::string_view property, Color value) {
    Store(colors, property, value);
    stamp.Touch();
}

Color Material::GetColor(std::string_view property) const {
    return Lookup(colors, property, Shader(), ShaderPropertyType::Color, &ShaderProperty::colorDefault,
                  Color::White());
}

void Material::SetVector(std::string_view property, Vec4 value) {
    Store(vectors, property, value);
    stamp.Touch();
}

Vec4 Material::GetVector(std::string_view property) const {
    return Lookup(vectors, property, Shader(), ShaderPropertyType::Vector, &ShaderProperty::vectorDefault,
                  Vec4{});
}

// Creates the slot on first use with no texture, scale 1 and offset 0, so scale, offset and
// texture can be set in any order. It leaves the stamp to its callers.
TextureSlot& Material::Slot(std::string_view property) {
    auto it = textures.find(property);
    if (it == textures.end()) it = textures.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    Slot(property).texture = std::move(texture);
    stamp.Touch();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const TextureSlot* slot = FindIn(textures, property);
    return slot ? slot->texture : nullptr;
}

void Material::SetTextureScale(std::string_view property, Vec2 scale) {
    Slot(property).scale = scale;
    stamp.Touch();
}

Vec2 Material::GetTextureScale(std::string_view property) const {
    const TextureSlot* slot = FindIn(textures, property);
    return slot ? slot->scale : Vec2{1, 1};
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
    Slot(property).offset = offset;
    stamp.Touch();
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    const TextureSlot* slot = FindIn(textures, property);
    return slot ? slot->offset : Vec2{};
}

bool Material::HasProperty(std::string_view property) const {
    if (FindIn(floats, property) || FindIn(colors, property) || FindIn(vectors, property) ||
        FindIn(textures, property)) {
        return true;
    }
    const ShaderInfo* info = Shader();
    return info && info->Find(property);
}

// Starts from the resolved colour, so when none was set, the shader's default (or white) is stored
// on the material with the new alpha. From then on the material's own colour hides that default.
void Material::SetAlpha(float alpha, std::string_view property) {
    Color c = GetColor(property);
    c.a = alpha;
    SetColor(property, c);
}

void Material::EnableKeyword(std::string_view keyword) {
    // emplace reports whether the keyword was new, so enabling it twice touches the stamp once.
    if (keywords.emplace(keyword).second) stamp.Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords.find(keyword);
    if (it == keywords.end()) return;
    keywords.erase(it);
    stamp.Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords.find(keyword) != keywords.end();
}

// Replaces the maps rather than merging them: a property set here but not on the other material is
// gone afterwards. The name, queue and double-sided flag stay too.
void Material::CopyPropertiesFrom(const Material& other) {
    floats = other.floats;
    colors = other.colors;
    vectors = other.vectors;
    textures = other.textures;
    keywords = other.keywords;
    stamp.Touch();
}

}  // namespace engine
