/*
 * Converts between PNG data and textures with libpng's simplified png_image interface, always
 * through 8-bit RGBA. Load reads a whole file and hands the bytes to Decode, which opens the
 * header and leaves the checks and pixels to DecodeImage. Save writes out what Encode returns.
 * Reading reports trouble by throwing DataError; Encode reports it with an empty vector, which
 * Save turns into false and a message. Both directions pass a negative stride, so a texture keeps
 * its orientation on a round trip.
 */
#include "engine/render/png_codec.h"

#include <fstream>
#include <iterator>

#include <png.h>

#include "engine/core/reflection.h"

namespace engine {

namespace {

// Throws at once, so callers holding an opened png_image must free it first.
[[noreturn]] void Fail(const std::string& what, const std::string& reason) {
    throw DataError(what + ": not a readable PNG image: " + reason);
}

// Deflate expands at most about 1032 to 1; rows of the sparsest pixel format (one bit) need at
// least this many bytes. A header claiming more than the file can hold is refused before the
// pixel buffer is allocated.
bool CanHold(const png_image& image, size_t fileBytes) {
    // Each row has one filter byte plus its bits rounded up to bytes: 1000 x 1000 needs 1000 * (1
    // + 125) = 126000. The 64-bit maths keeps large header sizes from wrapping.
    const uint64_t leanestRows = uint64_t{image.height} * (1 + (uint64_t{image.width} + 7) / 8);
    // A 100-byte file is allowed 100 * 1032 + 1024 = 104224 bytes, so that 1000 x 1000 image is
    // refused.
    return leanestRows <= uint64_t{fileBytes} * 1032 + 1024;
}

// Expects an image whose header has been read, and releases it on each failure path before
// throwing.
std::shared_ptr<Texture> DecodeImage(png_image& image, size_t fileBytes, const std::string& what) {
    // Checked first, so the later casts to int and the buffer size work on bounded numbers.
    if (image.width == 0 || image.height == 0 || image.width > Texture::MAX_SIZE ||
        image.height > Texture::MAX_SIZE) {
        png_image_free(&image);
        Fail(what, "size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                       " is outside 1.." + std::to_string(Texture::MAX_SIZE));
    }
    if (!CanHold(image, fileBytes)) {
        png_image_free(&image);
        Fail(what, "it claims " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                       " pixels, more than its " + std::to_string(fileBytes) + " bytes can hold");
    }
    // Must be set before the size and stride macros, which depend on it: at 4 bytes a pixel, 3 x 2
    // gives a stride of 12 and 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // A negative stride makes libpng write the last row first: bottom-up, as textures are kept.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), -stride, nullptr)) {
        std::string reason = image.message;
        png_image_free(&image);
        Fail(what, reason);
    }
    auto texture = std::make_shared<Texture>();
    texture->SetPixels(width, height, std::move(pixels));
    return texture;
}

}  // namespace

std::shared_ptr<Texture> PngCodec::Decode(const std::vector<uint8_t>& bytes, const std::string& what) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // No read has begun yet, so there is nothing to free here.
    if (bytes.empty()) Fail(what, "the file is empty");
    // Reads only the header, which gives the width and height to check before pixels are decoded.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        std::string reason = image.message;
        png_image_free(&image);
        Fail(what, reason);
    }
    return DecodeImage(image, bytes.size(), what);
}

std::shared_ptr<Texture> PngCodec::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot open the file");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Decode(bytes, file.string());
    // Only the last extension is dropped: "smoke.v2.png" becomes "smoke.v2".
    texture->name = file.stem().string();
    return texture;
}

std::vector<uint8_t> PngCodec::Encode(const Texture& texture) {
    if (texture.Width() == 0 || texture.Height() == 0) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    // Negative because the texture's first row is the bottom one while PNG starts at the top; a
    // width of 4 gives -16.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed, so the second call can write into a
    // vector of that length.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, texture.Pixels().data(), stride, nullptr))
        return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, texture.Pixels().data(), stride, nullptr))
        return {};
    // The second call stores the number of bytes really written in size, so the vector is trimmed
    // to it.
    bytes.resize(size);
    return bytes;
}

bool PngCodec::Save(const Texture& texture, const std::filesystem::path& file, std::string& error) {
    std::vector<uint8_t> bytes = Encode(texture);
    // A valid PNG is never zero bytes long, so empty can only mean that encoding failed.
    if (bytes.empty()) {
        error = "cannot encode a " + std::to_string(texture.Width()) + " x " +
                std::to_string(texture.Height()) + " texture as PNG";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers both a failed open and a failed write, since writing to a stream that did
    // not open leaves it failed.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
