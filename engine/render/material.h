// How a surface is drawn: a shader by name, its named properties and keywords, and blending.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/change_stamp.h"
#include "engine/render/texture.h"

namespace engine {

struct ShaderInfo;

enum class BlendMode { Opaque, Alpha, Additive };

struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
};

// A material loaded by path is shared by every renderer that names it; a renderer's
// GetMaterial() gives that renderer its own copy (see Renderer). Properties may be set under any
// name, as the shader simply ignores names it does not know; a getter returns the value set, else
// the shader's default, else zero (white for colours). Material files are checked against the
// shader instead, so a misspelt property is refused with the file's name.
class Material : public Asset {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* MAIN_TEXTURE = "_MainTex";
    static constexpr int QUEUE_OPAQUE = 2000;
    static constexpr int QUEUE_TRANSPARENT = 3000;
    // Queues above this are drawn after the opaque ones, back to front.
    static constexpr int QUEUE_TRANSPARENT_FROM = 2500;

    explicit Material(std::string shaderName = "Standard");
    Material(const Material& other) = default;

    std::string name;

    [[nodiscard]] uint64_t Id() const noexcept { return stamp.Id(); }
    [[nodiscard]] uint64_t Version() const noexcept { return stamp.Version(); }

    const std::string& ShaderName() const { return shader; }
    void SetShaderName(std::string shaderName);
    // None for a shader the library does not know.
    const ShaderInfo* Shader() const;

    BlendMode Blend() const { return blend; }
    void SetBlend(BlendMode mode);
    // The explicit queue, or 2000 for opaque and 3000 for blended materials.
    int RenderQueue() const;
    // -1 goes back to the queue of the blend mode.
    void SetRenderQueue(int queue);
    bool IsTransparent() const { return RenderQueue() > QUEUE_TRANSPARENT_FROM; }
    bool DoubleSided() const { return doubleSided; }
    void SetDoubleSided(bool value);

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property = COLOR) const;
    void SetVector(std::string_view property, Vec4 value);
    Vec4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property = MAIN_TEXTURE) const;
    void SetTextureScale(std::string_view property, Vec2 scale);
    Vec2 GetTextureScale(std::string_view property = MAIN_TEXTURE) const;
    void SetTextureOffset(std::string_view property, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view property = MAIN_TEXTURE) const;
    // Set on this material or offered by its shader.
    bool HasProperty(std::string_view property) const;

    // The main colour's alpha, for fades.
    void SetAlpha(float alpha, std::string_view property = COLOR);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Sorted, so the set names one shader variant the same way every time.
    const std::set<std::string, std::less<>>& Keywords() const { return keywords; }

    // Takes every property and keyword of `other`, keeping this material's shader and blending.
    void CopyPropertiesFrom(const Material& other);

    // What has been set, for the backend's uniforms (shader defaults fill the rest).
    const std::map<std::string, float, std::less<>>& Floats() const { return floats; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors; }
    const std::map<std::string, Vec4, std::less<>>& Vectors() const { return vectors; }
    const std::map<std::string, TextureSlot, std::less<>>& Textures() const { return textures; }

private:
    TextureSlot& Slot(std::string_view property);

    ChangeStamp stamp;
    std::string shader;
    BlendMode blend = BlendMode::Opaque;
    int renderQueue = -1;
    bool doubleSided = false;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vec4, std::less<>> vectors;
    std::map<std::string, TextureSlot, std::less<>> textures;
    std::set<std::string, std::less<>> keywords;
};

}  // namespace engine
