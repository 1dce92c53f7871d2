/*
 * Checks that textures survive the trip through PNG bytes and resource paths, that unusable input
 * is refused with a telling message, and that pixel access and generated noise keep their rules at
 * the edges. The codec and pixel cases start from the small Corners() image, whose lopsided
 * colours reveal a flipped or swapped axis. Its encoded bytes are read back, cut short or patched
 * to provoke each outcome. The resource cases go through the fixture's engine and so depend on the
 * root folder set there.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/data_loader.h"
#include "engine/core/resources.h"
#include "engine/render/png_codec.h"
#include "engine/render/procedural_texture.h"
#include "render_test.h"

namespace engine::test {
namespace {

class TextureTest : public RenderTest {};

// Red at the bottom-left corner, blue at the top-left, half-transparent green elsewhere.
Texture Corners() {
    // Width and height differ, so exchanging them cannot pass unnoticed. The fill covers all six
    // pixels, and the two calls below replace the left column.
    Texture t(3, 2, {0, 1, 0, 0.5f});
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(0, 1, {0, 0, 1, 1});
    return t;
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndTheBottomUpOrder) {
    Texture original = Corners();
    std::vector<uint8_t> bytes = PngCodec::Encode(original);
    ASSERT_FALSE(bytes.empty());

    // In the file the top row comes first: read it back top-down with libpng itself.
    png_image image{};
    // libpng's simplified reader wants a zeroed struct with this version set, and refuses to start
    // otherwise.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    // Set after the header is read and before the pixels are: it makes libpng convert to four
    // bytes a pixel, and PNG_IMAGE_SIZE depends on it, giving 3 * 2 * 4 = 24 bytes here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> topDown(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, topDown.data(), 0, nullptr));
    EXPECT_EQ(topDown[0], 0);  // top-left is blue
    EXPECT_EQ(topDown[2], 255);

    auto decoded = PngCodec::Decode(bytes, "corners");
    ASSERT_EQ(decoded->Width(), 3);
    ASSERT_EQ(decoded->Height(), 2);
    // Equal buffers cover the half-transparent pixels as well; the corner check below then pins
    // down which end row 0 is at.
    EXPECT_EQ(decoded->Pixels(), original.Pixels());
    EXPECT_EQ(decoded->GetPixel(0, 0), (Color{1, 0, 0, 1}));
}

TEST_F(TextureTest, PngLoadsByResourcePath) {
    auto dir = std::filesystem::temp_directory_path() / "drizzle_render_png";
    std::filesystem::create_directories(dir / "resources" / "Art");
    std::string error;
    ASSERT_TRUE(PngCodec::Save(Corners(), dir / "resources" / "Art" / "Corners.png", error)) << error;
    // The root is the folder that holds "resources", so "Art/Corners" leads to
    // resources/Art/Corners.png under it; the path names neither that folder nor the extension.
    engine.Resources().SetRoot(dir);
    auto texture = Resources::Load<Texture>("Art/Corners");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name, "Corners");
    EXPECT_EQ(texture->GetPixel(0, 1), (Color{0, 0, 1, 1}));
    std::filesystem::remove_all(dir);
}

TEST_F(TextureTest, MalformedPngIsRefusedWithTheFileAndTheReason) {
    try {
        engine.Resources().Load("Textures/Broken");
        // Reached only if nothing was thrown. FAIL returns instead of throwing, so the catch below
        // cannot swallow it.
        FAIL() << "a text file loaded as a PNG";
    } catch (const DataError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Textures/Broken.png: not a readable PNG image: "), std::string::npos)
            << message;
    }
    std::vector<uint8_t> truncated = PngCodec::Encode(Corners());
    truncated.resize(truncated.size() / 2);
    EXPECT_THROW(PngCodec::Decode(truncated, "half.png"), DataError);
    EXPECT_THROW(PngCodec::Decode({}, "empty.png"), DataError);
    EXPECT_THROW(PngCodec::Load("/no/such/file.png"), DataError);
}

TEST_F(TextureTest, APngClaimingMorePixelsThanItCanHoldIsRefusedBeforeAllocating) {
    std::vector<uint8_t> bytes = PngCodec::Encode(Corners());
    // IHDR: width and height (big-endian) at 16 and 20, its CRC over type and data at 29.
    for (size_t at : {16u, 20u}) {
        // Big-endian 00 00 20 00 is 8192. At four bytes a pixel such a picture would take 256 MiB,
        // while the data holds six pixels.
        bytes[at] = 0;
        bytes[at + 1] = 0;
        bytes[at + 2] = 0x20;
        bytes[at + 3] = 0;
    }
    // Covers the 4 type bytes and 13 data bytes from offset 12, ending just before the checksum at
    // 29. With the old checksum libpng would object to that instead, and the size message would
    // not appear.
    uLong crc = crc32(0, bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    try {
        PngCodec::Decode(bytes, "huge.png");
        FAIL() << "decoded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("claims 8192 x 8192 pixels, more than its"), std::string::npos)
            << e.what();
    }
}

TEST_F(TextureTest, PixelAccessWrapsOrClamps) {
    Texture t = Corners();
    t.wrapMode = WrapMode::Repeat;
    // On a 3 x 2 texture Repeat takes x = 3 and x = -3 to 0, and y = 2 to 0.
    EXPECT_EQ(t.GetPixel(3, 0), t.GetPixel(0, 0));
    EXPECT_EQ(t.GetPixel(-3, 2), t.GetPixel(0, 0));
    t.wrapMode = WrapMode::Clamp;
    // Clamp takes x = -5 to 0 and y = 9 to 1, the blue top-left corner.
    EXPECT_EQ(t.GetPixel(-5, 9), t.GetPixel(0, 1));
    uint64_t version = t.Version();
    t.SetPixel(7, 7, Color::Black());  // outside: ignored
    EXPECT_EQ(t.Version(), version);
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes; this is one short.
    EXPECT_THROW(t.SetPixels(2, 2, std::vector<uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(Texture(Texture::MAX_SIZE + 1, 1), std::invalid_argument);
}

TEST_F(TextureTest, NoiseIsRepeatableTilesAndVaries) {
    NoiseSettings s;
    s.width = 64;
    s.height = 32;
    s.seed = 11;
    auto a = ProceduralTexture::Noise(s);
    auto b = ProceduralTexture::Noise(s);
    EXPECT_EQ(a->Pixels(), b->Pixels());
    s.seed = 12;
    EXPECT_NE(ProceduralTexture::Noise(s)->Pixels(), a->Pixels());

    // The range starts inside out, so the first pixel already sets both ends.
    float lo = 1, hi = 0, seamStep = 0, innerStep = 0;
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x) {
            float v = a->GetPixel(x, y).r;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Across the wrap the step is no bigger than between neighbours inside.
        seamStep = std::max(seamStep, std::fabs(a->GetPixel(0, y).r - a->GetPixel(a->Width() - 1, y).r));
        innerStep = std::max(innerStep, std::fabs(a->GetPixel(1, y).r - a->GetPixel(0, y).r));
    }
    // A flat picture would meet the seam limit without proving anything, so some contrast is
    // required too.
    EXPECT_GT(hi - lo, 0.3f);
    // The extra 1/255 allows for one step of 8-bit rounding: an inner step of 0.02 permits a seam
    // of about 0.044.
    EXPECT_LE(seamStep, innerStep * 2.0f + 1.0f / 255.0f);
    EXPECT_EQ(a->GetPixel(5, 5).a, 1.0f);
}

TEST_F(TextureTest, TextureFilesMakeProceduralTexturesOrSayWhatIsWrong) {
    auto noise = Resources::Load<Texture>("Textures/Noise");
    ASSERT_TRUE(noise);
    EXPECT_EQ(noise->Width(), 32);
    EXPECT_EQ(noise->wrapMode, WrapMode::Repeat);

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type":"Texture","noise":{"octaves":20}})",
         "t.json: field 'noise': noise octaves is 20, expected 1..8"},
        {R"({"type":"Texture","checker":{"width":0}})", "checker width is 0"},
        {R"({"type":"Texture","solid":{"colour":"#FFFFFF"}})",
         "field 'solid.colour': unknown field of SolidSettings"},
        {R"({"type":"Texture","noise":{},"solid":{}})", "names one of noise, checker or solid"},
        {R"({"type":"Texture","wrapMode":"Mirror"})", "unknown value \"Mirror\""},
    };
    for (const auto& c : cases) {
        // Stays empty when the text loads without complaint, and then holds none of the expected
        // fragments, so a wrongly accepted file fails as well.
        std::string message;
        try {
            DataLoader::LoadAsset(DataLoader::ParseText(c.text, "t.json"), "t.json");
        } catch (const DataError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << "\n  got: " << message;
    }
}

}  // namespace
}  // namespace engine::test
