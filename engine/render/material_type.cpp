// The Material data asset: properties checked against the shader the file names.
#include "engine/render/internal/type_registration.h"

#include <string>
#include <vector>

#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture.h"

namespace engine::render_types {

namespace {

// Gives the word used for a property kind in error messages. The return after the switch covers a
// value outside the enum.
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

// Lists the shader's properties of one kind, separated by commas, so that an error can show the
// valid choices. It gives "none" when the shader has no property of that kind.
std::string PropertyList(const ShaderInfo& shader, ShaderPropertyType type) {
    std::string out;
    for (const ShaderProperty& p : shader.properties) {
        if (p.type != type) continue;
        out += (out.empty() ? "" : ", ") + p.name;
    }
    return out.empty() ? "none" : out;
}

// Joins the library's shader names for the unknown shader message, with the comma placed before
// each name but the first.
std::string ShaderNames() {
    std::string out;
    for (const std::string& n : ShaderLibrary::Names()) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Once the whole file is read (the shader may come after the properties), checks that every name
// in `section` is a property of that kind of the material's shader.
void CheckPropertiesLater(Material& m, const Json& section, ShaderPropertyType type,
                          const std::string& sectionName, LoadContext& ctx) {
    // The names are copied because the check runs later, when the JSON section may be gone. The
    // material is captured by reference instead, so it must stay alive and in place until the
    // fixups have run.
    std::vector<std::string> names;
    for (auto it = section.begin(); it != section.end(); ++it) names.push_back(it.key());
    ctx.AddFixup([&m, names, type, sectionName](LoadContext& c) {
        const ShaderInfo* shader = m.Shader();
        if (!shader) return;  // reported by the "shader" field
        for (const std::string& n : names) {
            if (shader->Find(n, type)) continue;
            // The field is rebuilt from the section name, since by now the context no longer
            // stands at this property.
            c.field = sectionName + "." + n;
            c.Fail("shader '" + shader->name + "' has no " + TypeWord(type) + " property '" + n +
                   "' (it has " + PropertyList(*shader, type) + ")");
        }
    });
}

// Reads one section of named values of type V and hands each to the material through `set`. V
// cannot be deduced from the arguments, so callers name it. The values are stored straight away,
// and their names are checked against the shader in a later fixup.
template <class V, class Set>
void ReadPropertySection(Material& m, const Json& v, LoadContext& ctx, ShaderPropertyType type,
                         const std::string& sectionName, Set set) {
    if (!v.is_object()) ctx.Fail("expected an object of property names and values, got " + v.dump());
    const std::string outer = ctx.field;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // Each key extends the field path from the saved outer one: with an outer path of "floats"
        // and a key "_Cutoff" it reads "floats._Cutoff". Starting from `outer` each time keeps the
        // keys from piling up, and the path is put back after the loop.
        ctx.field = outer + "." + it.key();
        V value{};
        ReadValue(it.value(), value, ctx);
        set(m, it.key(), value);
    }
    ctx.field = outer;
    CheckPropertiesLater(m, v, type, sectionName, ctx);
}

// Accepts a short form, which sets the texture alone, and an object form, which sets texture,
// scale and offset together.
void ReadTextureSlot(Material& m, const std::string& property, const Json& v, LoadContext& ctx) {
    // "Textures/Wood", or {"texture": "Textures/Wood", "scale": [2, 2], "offset": [0, 0.5]}.
    if (v.is_string() || v.is_null()) {
        std::shared_ptr<Texture> texture;
        ReadValue(v, texture, ctx);
        // The short form leaves scale and offset as they are in the slot, which for a new slot
        // means 1 and 0.
        m.SetTexture(property, texture);
        return;
    }
    if (!v.is_object())
        ctx.Fail("expected a texture path or {\"texture\", \"scale\", \"offset\"}, got " + v.dump());
    // Keys are checked before anything is read, so that a misspelt one is reported rather than
    // passed over.
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() != "texture" && it.key() != "scale" && it.key() != "offset") {
            ctx.Fail("unknown key '" + it.key() + "' (expected texture, scale, offset)");
        }
    }
    // These defaults stand for the keys left out. All three are then written, so {"scale": [2, 2]}
    // gives scale 2, offset 0 and no texture, whatever the slot held before.
    std::shared_ptr<Texture> texture;
    Vec2 scale{1, 1}, offset;
    if (v.contains("texture")) ReadValue(v["texture"], texture, ctx);
    if (v.contains("scale")) ReadValue(v["scale"], scale, ctx);
    if (v.contains("offset")) ReadValue(v["offset"], offset, ctx);
    m.SetTexture(property, texture);
    m.SetTextureScale(property, scale);
    m.SetTextureOffset(property, offset);
}

// Writes only what is set on the material, not the shader's defaults. Starting from an empty
// object matters: a material without floats still writes an object, the one form the reader
// accepts.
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

// Uses the full object form for each slot, even when scale and offset have their default values,
// and ReadTextureSlot reads that form back.
Json WriteTextures(const Material& m) {
    Json out = Json::object();
    for (const auto& [k, slot] : m.Textures()) {
        out[k] = {{"texture", WriteValue(slot.texture)},
                  {"scale", WriteValue(slot.scale)},
                  {"offset", WriteValue(slot.offset)}};
    }
    return out;
}

// Describes each field of a material file as a pair of functions, one to read it into the material
// and one to write it out. Fields that depend on the shader leave their checks to fixups, so a
// file may list its fields in any order.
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
                // An unknown shader is reported here, with the known names, which is why the later
                // property and keyword checks just return when they find no shader.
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
                // A negative queue is refused, so a file cannot spell out -1. Leaving the field
                // out is how a material follows its blend mode.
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
                // The small function passed last picks the setter. The colour and vector sections
                // differ from this one only in the value type, the kind and that setter.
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
                // Walks the section itself instead of using ReadPropertySection, because one entry
                // can set three things on the slot. The field path is extended and restored in the
                // same way, and the names get the same late check.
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
                // Adds to the keywords already enabled, and a keyword listed twice counts once.
                for (const std::string& k : list) m.EnableKeyword(k);
                // The list is captured by copy because the local one is gone when the fixup runs.
                // Only then is the shader sure to have been read.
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
                // Comes from the sorted set, so keywords are written in sorted order and not in
                // the order they were listed.
                return WriteValue(std::vector<std::string>(m.Keywords().begin(), m.Keywords().end()));
            })
        .Register();
}

}  // namespace

// Blend mode names go in before the material type whose blend field uses them.
void RegisterMaterialType() {
    EnumNames::Register<BlendMode>(
        {{"Opaque", BlendMode::Opaque}, {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
    RegisterMaterial();
}

}  // namespace engine::render_types
