#include "engine/render/render_types.h"

#include <set>
#include <stdexcept>

#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/internal/custom_type.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/png_codec.h"
#include "engine/render/procedural_texture.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/shader_library.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

namespace {

// One sprite of an atlas file.
struct SpriteDefinition {
    std::string name;
    Vec4 rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

// A blend shape of a mesh file: explicit offsets, or the shape each vertex takes when the mesh is
// scaled about `pivot` and moved by `offset` (a tank's fill level: scale y towards the bottom).
struct BlendShapeDefinition {
    std::string name;
    std::vector<Vec3> deltaVertices;
    Vec3 pivot;
    Vec3 scale{1, 1, 1};
    Vec3 offset;
};

void RegisterEnums() {
    EnumNames::RegisterTable(PRIMITIVE_TYPE_NAMES);
    EnumNames::Register<BlendMode>(
        {{"Opaque", BlendMode::Opaque}, {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
    EnumNames::Register<FilterMode>({{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
    EnumNames::Register<WrapMode>({{"Repeat", WrapMode::Repeat}, {"Clamp", WrapMode::Clamp}});
    EnumNames::Register<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                           {"SolidColor", CameraClearFlags::SolidColor},
                                           {"Depth", CameraClearFlags::Depth},
                                           {"Nothing", CameraClearFlags::Nothing}});
    EnumNames::Register<LightType>({{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    EnumNames::Register<MinMaxMode>(
        {{"Constant", MinMaxMode::Constant}, {"TwoConstants", MinMaxMode::TwoConstants}});
    EnumNames::Register<ParticleSimulationSpace>(
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
    EnumNames::Register<ParticleShapeType>({{"None", ParticleShapeType::None},
                                            {"Cone", ParticleShapeType::Cone},
                                            {"Sphere", ParticleShapeType::Sphere},
                                            {"Box", ParticleShapeType::Box}});
}

// ---- Records ----

void RegisterMinMaxFloat() {
    // {"constant": 1} or {"constantMin": 0.5, "constantMax": 1}; "mode" may say it outright.
    CustomType<MinMaxFloat>("MinMaxFloat")
        .Field(
            "constant",
            [](MinMaxFloat& m, const Json& v, LoadContext& c) {
                float value = 0;
                ReadValue(v, value, c);
                m.SetConstant(value);
            },
            [](const MinMaxFloat& m) { return Json(m.constantMax); })
        .Field(
            "constantMin",
            [](MinMaxFloat& m, const Json& v, LoadContext& c) {
                ReadValue(v, m.constantMin, c);
                m.mode = MinMaxMode::TwoConstants;
            },
            [](const MinMaxFloat& m) { return Json(m.constantMin); })
        .Member("constantMax", &MinMaxFloat::constantMax)
        .Member("mode", &MinMaxFloat::mode)
        .Register();
}

void RegisterParticleRecords() {
    RegisterMinMaxFloat();
    Reflect<ParticleMainModule>("ParticleMainModule")
        .Field("duration", &ParticleMainModule::duration)
        .Field("looping", &ParticleMainModule::looping)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("simulationSpace", &ParticleMainModule::simulationSpace)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime);
    Reflect<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
    Reflect<ParticleEmissionModule>("ParticleEmissionModule")
        .Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("bursts", &ParticleEmissionModule::bursts);
    Reflect<ParticleShapeModule>("ParticleShapeModule")
        .Field("enabled", &ParticleShapeModule::enabled)
        .Field("shapeType", &ParticleShapeModule::shapeType)
        .Field("angle", &ParticleShapeModule::angle)
        .Field("radius", &ParticleShapeModule::radius)
        .Field("boxSize", &ParticleShapeModule::boxSize);
    Reflect<ParticleColorOverLifetimeModule>("ParticleColorOverLifetimeModule")
        .Field("enabled", &ParticleColorOverLifetimeModule::enabled)
        .Field("startColor", &ParticleColorOverLifetimeModule::startColor)
        .Field("endColor", &ParticleColorOverLifetimeModule::endColor);
    Reflect<ParticleSizeOverLifetimeModule>("ParticleSizeOverLifetimeModule")
        .Field("enabled", &ParticleSizeOverLifetimeModule::enabled)
        .Field("startMultiplier", &ParticleSizeOverLifetimeModule::startMultiplier)
        .Field("endMultiplier", &ParticleSizeOverLifetimeModule::endMultiplier);
}

void RegisterAssetRecords() {
    Reflect<PrimitiveSettings>("PrimitiveSettings")
        .Field("shape", &PrimitiveSettings::shape)
        .Field("segments", &PrimitiveSettings::segments)
        .Field("rings", &PrimitiveSettings::rings);
    Reflect<NoiseSettings>("NoiseSettings")
        .Field("width", &NoiseSettings::width)
        .Field("height", &NoiseSettings::height)
        .Field("cells", &NoiseSettings::cells)
        .Field("octaves", &NoiseSettings::octaves)
        .Field("persistence", &NoiseSettings::persistence)
        .Field("seed", &NoiseSettings::seed);
    Reflect<CheckerSettings>("CheckerSettings")
        .Field("width", &CheckerSettings::width)
        .Field("height", &CheckerSettings::height)
        .Field("cells", &CheckerSettings::cells)
        .Field("colorA", &CheckerSettings::colorA)
        .Field("colorB", &CheckerSettings::colorB);
    Reflect<SolidSettings>("SolidSettings")
        .Field("width", &SolidSettings::width)
        .Field("height", &SolidSettings::height)
        .Field("color", &SolidSettings::color);
    Reflect<SpriteDefinition>("SpriteDefinition")
        .Field("name", &SpriteDefinition::name)
        .Field("rect", &SpriteDefinition::rect)
        .Field("pivot", &SpriteDefinition::pivot)
        .Field("pixelsPerUnit", &SpriteDefinition::pixelsPerUnit);
    Reflect<BlendShapeDefinition>("BlendShapeDefinition")
        .Field("name", &BlendShapeDefinition::name)
        .Field("deltaVertices", &BlendShapeDefinition::deltaVertices)
        .Field("pivot", &BlendShapeDefinition::pivot)
        .Field("scale", &BlendShapeDefinition::scale)
        .Field("offset", &BlendShapeDefinition::offset);
}

// ---- Material ----

const char* TypeWord(ShaderPropertyType type) {
    switch (type) {
        case ShaderPropertyType::Float:
            return "float";
        case ShaderPropertyType::Color:
            return "colour";
        case ShaderPropertyType::Vector:
            return "vector";
        case ShaderPropertyType::Texture:
            return "texture";
    }
    return "";
}

std::string PropertyList(const ShaderInfo& shader, ShaderPropertyType type) {
    std::string out;
    for (const ShaderProperty& p : shader.properties) {
        if (p.type != type) continue;
        out += (out.empty() ? "" : ", ") + p.name;
    }
    return out.empty() ? "none" : out;
}

std::string ShaderNames() {
    std::string out;
    for (const std::string& n : ShaderLibrary::Names()) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Once the whole file is read (the shader may come after the properties), checks that every name
// in `section` is a property of that kind of the material's shader.
void CheckPropertiesLater(Material& m, const Json& section, ShaderPropertyType type,
                          const std::string& sectionName, LoadContext& ctx) {
    std::vector<std::string> names;
    for (auto it = section.begin(); it != section.end(); ++it) names.push_back(it.key());
    ctx.AddFixup([&m, names, type, sectionName](LoadContext& c) {
        const ShaderInfo* shader = m.Shader();
        if (!shader) return;  // reported by the "shader" field
        for (const std::string& n : names) {
            if (shader->Find(n, type)) continue;
            c.field = sectionName + "." + n;
            c.Fail("shader '" + shader->name + "' has no " + TypeWord(type) + " property '" + n +
                   "' (it has " + PropertyList(*shader, type) + ")");
        }
    });
}

template <class V, class Set>
void ReadPropertySection(Material& m, const Json& v, LoadContext& ctx, ShaderPropertyType type,
                         const std::string& sectionName, Set set) {
    if (!v.is_object()) ctx.Fail("expected an object of property names and values, got " + v.dump());
    const std::string outer = ctx.field;
    for (auto it = v.begin(); it != v.end(); ++it) {
        ctx.field = outer + "." + it.key();
        V value{};
        ReadValue(it.value(), value, ctx);
        set(m, it.key(), value);
    }
    ctx.field = outer;
    CheckPropertiesLater(m, v, type, sectionName, ctx);
}

void ReadTextureSlot(Material& m, const std::string& property, const Json& v, LoadContext& ctx) {
    // "Textures/Wood", or {"texture": "Textures/Wood", "scale": [2, 2], "offset": [0, 0.5]}.
    if (v.is_string() || v.is_null()) {
        std::shared_ptr<Texture> texture;
        ReadValue(v, texture, ctx);
        m.SetTexture(property, texture);
        return;
    }
    if (!v.is_object())
        ctx.Fail("expected a texture path or {\"texture\", \"scale\", \"offset\"}, got " + v.dump());
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() != "texture" && it.key() != "scale" && it.key() != "offset") {
            ctx.Fail("unknown key '" + it.key() + "' (expected texture, scale, offset)");
        }
    }
    std::shared_ptr<Texture> texture;
    Vec2 scale{1, 1}, offset;
    if (v.contains("texture")) ReadValue(v["texture"], texture, ctx);
    if (v.contains("scale")) ReadValue(v["scale"], scale, ctx);
    if (v.contains("offset")) ReadValue(v["offset"], offset, ctx);
    m.SetTexture(property, texture);
    m.SetTextureScale(property, scale);
    m.SetTextureOffset(property, offset);
}

Json WriteFloats(const Material& m) {
    Json out = Json::object();
    for (const auto& [k, v] : m.Floats()) out[k] = v;
    return out;
}

Json WriteColors(const Material& m) {
    Json out = Json::object();
    for (const auto& [k, v] : m.Colors()) out[k] = WriteValue(v);
    return out;
}

Json WriteVectors(const Material& m) {
    Json out = Json::object();
    for (const auto& [k, v] : m.Vectors()) out[k] = WriteValue(v);
    return out;
}

Json WriteTextures(const Material& m) {
    Json out = Json::object();
    for (const auto& [k, slot] : m.Textures()) {
        out[k] = {{"texture", WriteValue(slot.texture)},
                  {"scale", WriteValue(slot.scale)},
                  {"offset", WriteValue(slot.offset)}};
    }
    return out;
}

void RegisterMaterial() {
    CustomType<Material>("Material")
        .Field(
            "name", [](Material& m, const Json& v, LoadContext& c) { ReadValue(v, m.name, c); },
            [](const Material& m) { return Json(m.name); })
        .Field(
            "shader",
            [](Material& m, const Json& v, LoadContext& c) {
                std::string name;
                ReadValue(v, name, c);
                if (!ShaderLibrary::Find(name))
                    c.Fail("unknown shader '" + name + "' (known: " + ShaderNames() + ")");
                m.SetShaderName(name);
            },
            [](const Material& m) { return Json(m.ShaderName()); })
        .Field(
            "blend",
            [](Material& m, const Json& v, LoadContext& c) {
                BlendMode mode = BlendMode::Opaque;
                ReadValue(v, mode, c);
                m.SetBlend(mode);
            },
            [](const Material& m) { return WriteValue(m.Blend()); })
        .Field(
            "renderQueue",
            [](Material& m, const Json& v, LoadContext& c) {
                int queue = 0;
                ReadValue(v, queue, c);
                if (queue < 0 || queue > 5000) c.Fail("expected a queue in 0..5000, got " + v.dump());
                m.SetRenderQueue(queue);
            },
            [](const Material& m) { return Json(m.RenderQueue()); })
        .Field(
            "doubleSided",
            [](Material& m, const Json& v, LoadContext& c) {
                bool value = false;
                ReadValue(v, value, c);
                m.SetDoubleSided(value);
            },
            [](const Material& m) { return Json(m.DoubleSided()); })
        .Field(
            "floats",
            [](Material& m, const Json& v, LoadContext& c) {
                ReadPropertySection<float>(
                    m, v, c, ShaderPropertyType::Float, "floats",
                    [](Material& t, const std::string& k, float x) { t.SetFloat(k, x); });
            },
            WriteFloats)
        .Field(
            "colors",
            [](Material& m, const Json& v, LoadContext& c) {
                ReadPropertySection<Color>(
                    m, v, c, ShaderPropertyType::Color, "colors",
                    [](Material& t, const std::string& k, Color x) { t.SetColor(k, x); });
            },
            WriteColors)
        .Field(
            "vectors",
            [](Material& m, const Json& v, LoadContext& c) {
                ReadPropertySection<Vec4>(
                    m, v, c, ShaderPropertyType::Vector, "vectors",
                    [](Material& t, const std::string& k, Vec4 x) { t.SetVector(k, x); });
            },
            WriteVectors)
        .Field(
            "textures",
            [](Material& m, const Json& v, LoadContext& c) {
                if (!v.is_object()) c.Fail("expected an object of texture property names, got " + v.dump());
                const std::string outer = c.field;
                for (auto it = v.begin(); it != v.end(); ++it) {
                    c.field = outer + "." + it.key();
                    ReadTextureSlot(m, it.key(), it.value(), c);
                }
                c.field = outer;
                CheckPropertiesLater(m, v, ShaderPropertyType::Texture, "textures", c);
            },
            WriteTextures)
        .Field(
            "keywords",
            [](Material& m, const Json& v, LoadContext& c) {
                std::vector<std::string> list;
                ReadValue(v, list, c);
                for (const std::string& k : list) m.EnableKeyword(k);
                c.AddFixup([&m, list](LoadContext& later) {
                    const ShaderInfo* shader = m.Shader();
                    if (!shader) return;
                    for (const std::string& k : list) {
                        if (shader->HasKeyword(k)) continue;
                        later.Fail("shader '" + shader->name + "' has no keyword '" + k + "'");
                    }
                });
            },
            [](const Material& m) {
                return WriteValue(std::vector<std::string>(m.Keywords().begin(), m.Keywords().end()));
            })
        .Register();
}

// ---- Texture ----

template <class Settings>
void GenerateTexture(Texture& t, const Json& v, LoadContext& c,
                     std::shared_ptr<Texture> (*make)(const Settings&)) {
    if (t.Width() > 0) c.Fail("a texture file names one of noise, checker or solid");
    Settings settings;
    ReadValue(v, settings, c);
    std::shared_ptr<Texture> made;
    try {
        made = make(settings);
    } catch (const std::invalid_argument& e) {
        c.Fail(e.what());
    }
    t.SetPixels(made->Width(), made->Height(), made->Pixels());
}

void RegisterTexture() {
    CustomType<Texture>("Texture")
        .Field(
            "noise",
            [](Texture& t, const Json& v, LoadContext& c) {
                GenerateTexture<NoiseSettings>(t, v, c, &ProceduralTexture::Noise);
            },
            [](const Texture&) { return Json(); })
        .Field(
            "checker",
            [](Texture& t, const Json& v, LoadContext& c) {
                GenerateTexture<CheckerSettings>(t, v, c, &ProceduralTexture::Checker);
            },
            [](const Texture&) { return Json(); })
        .Field(
            "solid",
            [](Texture& t, const Json& v, LoadContext& c) {
                GenerateTexture<SolidSettings>(t, v, c, &ProceduralTexture::Solid);
            },
            [](const Texture&) { return Json(); })
        .Member("name", &Texture::name)
        .Member("filterMode", &Texture::filterMode)
        .Member("wrapMode", &Texture::wrapMode)
        .Register();
}

// ---- Mesh ----

void AddBlendShapes(Mesh& mesh, const std::vector<BlendShapeDefinition>& shapes, LoadContext& c) {
    if (mesh.VertexCount() == 0) c.Fail("blend shapes need the mesh's vertices: give \"primitive\"");
    std::set<std::string> seen;
    for (const BlendShapeDefinition& s : shapes) {
        if (s.name.empty()) c.Fail("every blend shape needs a name");
        if (!seen.insert(s.name).second) c.Fail("blend shape '" + s.name + "' appears twice");
        std::vector<Vec3> deltas = s.deltaVertices;
        if (deltas.empty()) {
            for (const Vec3& v : mesh.Vertices())
                deltas.push_back(s.pivot + Vec3::Scale(s.scale, v - s.pivot) + s.offset - v);
        }
        if (deltas.size() != mesh.VertexCount()) {
            c.Fail("blend shape '" + s.name + "' has " + std::to_string(deltas.size()) + " offsets for " +
                   std::to_string(mesh.VertexCount()) + " vertices");
        }
        mesh.AddBlendShape(s.name, std::move(deltas));
    }
}

void RegisterMesh() {
    CustomType<Mesh>("Mesh")
        .Member("name", &Mesh::name)
        .Field(
            "primitive",
            [](Mesh& m, const Json& v, LoadContext& c) {
                PrimitiveSettings settings;
                ReadValue(v, settings, c);
                std::string keep = m.name;
                if (!PrimitiveMesh::Build(m, settings)) c.Fail("expected a shape other than None");
                if (!keep.empty()) m.name = keep;
            },
            [](const Mesh&) { return Json(); })
        .Field(
            "blendShapes",
            [](Mesh& m, const Json& v, LoadContext& c) {
                std::vector<BlendShapeDefinition> shapes;
                ReadValue(v, shapes, c);
                c.AddFixup([&m, shapes](LoadContext& later) { AddBlendShapes(m, shapes, later); });
            },
            [](const Mesh& m) {
                Json out = Json::array();
                for (int i = 0; i < m.BlendShapeCount(); ++i) {
                    out.push_back({{"name", m.GetBlendShape(i).name},
                                   {"deltaVertices", WriteValue(m.GetBlendShape(i).deltaVertices)}});
                }
                return out;
            })
        .Register();
}

// ---- Sprites ----

void CheckSpriteLater(Sprite& s, const Json&, LoadContext& c) {
    c.AddFixup([&s](LoadContext& later) {
        std::string problem = s.Problem();
        if (!problem.empty()) later.Fail("sprite " + problem);
    });
}

void RegisterSprites() {
    CustomType<Sprite>("Sprite")
        .Member("name", &Sprite::name)
        .Member("texture", &Sprite::texture, CheckSpriteLater)
        .Member("rect", &Sprite::rect, CheckSpriteLater)
        .Member("pivot", &Sprite::pivot)
        .Member("pixelsPerUnit", &Sprite::pixelsPerUnit, CheckSpriteLater)
        .Register();
    CustomType<SpriteAtlas>("SpriteAtlas")
        .Member("texture", &SpriteAtlas::texture)
        .Field(
            "sprites",
            [](SpriteAtlas& atlas, const Json& v, LoadContext& c) {
                std::vector<SpriteDefinition> list;
                ReadValue(v, list, c);
                c.AddFixup([&atlas, list](LoadContext& later) {
                    if (!atlas.texture) later.Fail("an atlas needs \"texture\"");
                    for (size_t i = 0; i < list.size(); ++i) {
                        const SpriteDefinition& d = list[i];
                        later.field = "sprites[" + std::to_string(i) + "]";
                        if (d.name.empty()) later.Fail("every sprite needs a name");
                        auto sprite =
                            std::make_shared<Sprite>(atlas.texture, d.rect, d.pivot, d.pixelsPerUnit);
                        sprite->name = d.name;
                        if (std::string problem = sprite->Problem(); !problem.empty()) {
                            later.Fail("sprite '" + d.name + "': " + problem);
                        }
                        if (!atlas.Add(sprite)) later.Fail("sprite '" + d.name + "' appears twice");
                    }
                });
            },
            [](const SpriteAtlas& atlas) {
                Json out = Json::array();
                for (const auto& s : atlas.Sprites()) {
                    out.push_back({{"name", s->name},
                                   {"rect", WriteValue(s->rect)},
                                   {"pivot", WriteValue(s->pivot)},
                                   {"pixelsPerUnit", s->pixelsPerUnit}});
                }
                return out;
            })
        .Register();
}

}  // namespace

// ---- Components ----

// Friend of the components whose data fields are private.
class RenderReflection {
public:
    static void RegisterComponents();

private:
    template <class T>
    static Reflect<T>& RendererFields(Reflect<T>& r);
};

// The fields and bindable setters every renderer has.
template <class T>
Reflect<T>& RenderReflection::RendererFields(Reflect<T>& r) {
    return r.template Field<std::vector<std::shared_ptr<Material>>>("materials", &Renderer::materials)
        .template Field<int>("sortingOrder", &Renderer::sortingOrder)
        .Method("SetMaterialAlpha", static_cast<void (T::*)(float)>(&Renderer::SetMaterialAlpha));
}

void RenderReflection::RegisterComponents() {
    Reflect<MeshFilter>("MeshFilter")
        .Field("mesh", &MeshFilter::mesh)
        .Field("primitive", &MeshFilter::primitive);
    Reflect<MeshRenderer> meshRenderer("MeshRenderer");
    RendererFields(meshRenderer);
    Reflect<SkinnedMeshRenderer> skinned("SkinnedMeshRenderer");
    RendererFields(skinned)
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
    Reflect<LineRenderer> line("LineRenderer");
    RendererFields(line)
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    Reflect<TrailRenderer> trail("TrailRenderer");
    RendererFields(trail)
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting)
        .Method("Clear", &TrailRenderer::Clear);
    Reflect<SpriteRenderer> sprite("SpriteRenderer");
    RendererFields(sprite)
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    Reflect<ParticleSystemRenderer> particleRenderer("ParticleSystemRenderer");
    RendererFields(particleRenderer);
    Reflect<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
        .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Method("Emit", &ParticleSystem::Emit);
    Reflect<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect);
    Reflect<Light>("Light")
        .Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
    Reflect<SceneLighting>("SceneLighting")
        .Field("ambientColor", &SceneLighting::ambientColor)
        .Field("skyColor", &SceneLighting::skyColor)
        .Field("horizonColor", &SceneLighting::horizonColor)
        .Field("fogStart", &SceneLighting::fogStart)
        .Field("fogEnd", &SceneLighting::fogEnd)
        .Method("Apply", &SceneLighting::Apply);
}

void RegisterRenderTypes() {
    RegisterEnums();
    RegisterParticleRecords();
    RegisterAssetRecords();
    RegisterMaterial();
    RegisterTexture();
    RegisterMesh();
    RegisterSprites();
    RenderReflection::RegisterComponents();
    ResourceCache::RegisterLoader(".png", [](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
        return PngCodec::Load(file);
    });
}

}  // namespace engine
