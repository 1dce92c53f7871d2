// The Texture data asset (noise, checker or solid generators) and PNG files as textures.
#include "engine/render/internal/type_registration.h"

#include <memory>
#include <stdexcept>

#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/render/png_codec.h"
#include "engine/render/procedural_texture.h"
#include "engine/render/texture.h"

namespace engine::render_types {

namespace {

// Shared body of the three generator fields: reads the settings, lets `make` build a separate
// texture, then copies its pixels into `t`, the object being loaded. Only size and pixels are
// taken over; name, filter and wrap mode come from the file's own members.
template <class Settings>
void GenerateTexture(Texture& t, const Json& v, LoadContext& c,
                     std::shared_ptr<Texture> (*make)(const Settings&)) {
    // A width above zero means another generator key of the same file has already filled this
    // texture, so naming both noise and solid is refused.
    if (t.Width() > 0) c.Fail("a texture file names one of noise, checker or solid");
    Settings settings;
    ReadValue(v, settings, c);
    std::shared_ptr<Texture> made;
    // Generators reject bad settings with std::invalid_argument. It is turned into a load failure
    // here so that the error is reported through the context of the file being read.
    try {
        made = make(settings);
    } catch (const std::invalid_argument& e) {
        c.Fail(e.what());
    }
    // Copies the bytes, since the generated texture is dropped on return, and moves the version on
    // through SetPixels.
    t.SetPixels(made->Width(), made->Height(), made->Pixels());
}

// The generator fields write a null value, because a texture keeps its pixels but not the settings
// they were made from.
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

}  // namespace

void RegisterTextureTypes() {
    // These are the spellings accepted in data for filterMode and wrapMode.
    EnumNames::Register<FilterMode>({{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
    EnumNames::Register<WrapMode>({{"Repeat", WrapMode::Repeat}, {"Clamp", WrapMode::Clamp}});
    // The settings structs are reflected so that ReadValue in GenerateTexture can fill them by
    // key; a key left out keeps the default of its struct.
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
    RegisterTexture();
    // A .png becomes a Texture straight from the codec, without passing through the JSON fields
    // above. The return type is spelled out so that the result converts to the base Asset pointer.
    ResourceCache::RegisterLoader(".png", [](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
        return PngCodec::Load(file);
    });
}

}  // namespace engine::render_types
