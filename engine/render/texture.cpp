/*
 * Keeps an image as a flat array of RGBA bytes, four per pixel, row after row, and converts to and
 * from float colours at its edges. Sizes are checked before anything is stored, so the array
 * length matches width x height x 4. Reads go through Wrap, which maps outside coordinates back
 * into the image, and Sample blends four such reads. Writes touch the stamp, which is how users of
 * the texture learn that it changed.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Clamping comes first so that an overbright 1.5 becomes 255 instead of overflowing the byte;
// rounding takes 0.5 to 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
float FromByte(uint8_t b) {
    return static_cast<float>(b) / 255.0f;
}

void CheckSize(int width, int height) {
    if (width < 0 || height < 0 || width > Texture::MAX_SIZE || height > Texture::MAX_SIZE) {
        throw std::invalid_argument("texture size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 0.." + std::to_string(Texture::MAX_SIZE));
    }
}
}  // namespace

Texture::Texture(int w, int h, Color fill) {
    // Must precede the resize: a negative size cast to size_t would ask for an enormous buffer.
    CheckSize(w, h);
    width = w;
    height = h;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
}

void Texture::SetPixels(int newWidth, int newHeight, std::vector<uint8_t> rgba) {
    CheckSize(newWidth, newHeight);
    size_t expected = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4;
    if (rgba.size() != expected) {
        throw std::invalid_argument("texture pixels: " + std::to_string(rgba.size()) + " bytes for " +
                                    std::to_string(newWidth) + " x " + std::to_string(newHeight) + " RGBA");
    }
    // The checks that can throw are behind us, so a refused call leaves the old image and version
    // untouched.
    width = newWidth;
    height = newHeight;
    pixels = std::move(rgba);
    stamp.Touch();
}

int Texture::Wrap(int value, int size) const {
    if (wrapMode == WrapMode::Clamp) return std::clamp(value, 0, size - 1);
    // The remainder keeps the sign of the value: with size 4, -1 gives -1 and is lifted to 3,
    // while 5 gives 1. The size must be above zero, which GetPixel ensures by returning early for
    // an empty image.
    int m = value % size;
    return m < 0 ? m + size : m;
}

Color Texture::GetPixel(int x, int y) const {
    if (width == 0 || height == 0) return Color::Clear();
    size_t i = (static_cast<size_t>(Wrap(y, height)) * static_cast<size_t>(width) +
                static_cast<size_t>(Wrap(x, width))) *
               4;
    return {FromByte(pixels[i]), FromByte(pixels[i + 1]), FromByte(pixels[i + 2]), FromByte(pixels[i + 3])};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    pixels[i] = ToByte(color.r);
    pixels[i + 1] = ToByte(color.g);
    pixels[i + 2] = ToByte(color.b);
    pixels[i + 3] = ToByte(color.a);
    stamp.Touch();
}

Color Texture::Sample(Vec2 uv) const {
    // Texel centres sit at half-integer coordinates.
    float fx = uv.x * static_cast<float>(width) - 0.5f;
    float fy = uv.y * static_cast<float>(height) - 0.5f;
    // Floor, not a plain cast, which would round towards zero. At uv.x = 0 and width 4, fx is
    // -0.5, so x0 is -1 and tx 0.5: under Repeat the last and first columns mix equally, under
    // Clamp both reads give the first.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0);
    float ty = fy - static_cast<float>(y0);
    Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

}  // namespace engine
