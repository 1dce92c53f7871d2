/*
 * Computes textures from a settings struct alone, with no image file involved. Each builder checks
 * its settings before it allocates a texture, so a bad value throws and leaves nothing half made.
 * Noise fills its lattices from one seeded random stream and blends them for each pixel; checkers
 * pick one of two colours from integer cell numbers, and solids hand their colour to the texture's
 * constructor.
 */
#include "engine/render/procedural_texture.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace engine {

namespace {

void RequireRange(const char* what, int value, int low, int high) {
    if (value >= low && value <= high) return;
    throw std::invalid_argument(std::string(what) + " is " + std::to_string(value) + ", expected " +
                                std::to_string(low) + ".." + std::to_string(high));
}

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring lattice cells meet without
// a crease; 0.6 becomes 0.36 * 1.8 = 0.648.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// One octave: random values on a cells x cells lattice that wraps, smoothly interpolated.
class Lattice {
public:
    Lattice(int cellsAcross, RandomStream& random)
        : cells(cellsAcross), values(static_cast<size_t>(cells * cells)) {
        // Takes cells * cells values from the shared stream, so the order in which lattices are
        // built decides the pixels a seed gives.
        for (float& v : values) v = random.Value();
    }
    // Blends the four lattice points around (u, v). With 8 cells, u = 0.95 gives x = 7.6: column 7
    // is mixed with column 8, which wraps to column 0, by Smooth(0.6).
    float At(float u, float v) const {
        float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float tx = Smooth(x - static_cast<float>(x0)), ty = Smooth(y - static_cast<float>(y0));
        float bottom = Lerp(Value(x0, y0), Value(x0 + 1, y0), tx);
        float top = Lerp(Value(x0, y0 + 1), Value(x0 + 1, y0 + 1), tx);
        return Lerp(bottom, top, ty);
    }

private:
    float Value(int x, int y) const {
        // In C++ the remainder of a negative number is not positive, hence the added cells: -1
        // with 8 cells gives -1, then 7.
        int wx = ((x % cells) + cells) % cells, wy = ((y % cells) + cells) % cells;
        return values[static_cast<size_t>(wy * cells + wx)];
    }
    // Must stay declared before values, whose initialiser reads it.
    int cells;
    std::vector<float> values;
};

}  // namespace

std::shared_ptr<Texture> ProceduralTexture::Noise(const NoiseSettings& s) {
    RequireRange("noise width", s.width, 1, Texture::MAX_SIZE);
    RequireRange("noise height", s.height, 1, Texture::MAX_SIZE);
    RequireRange("noise cells", s.cells, 1, 1024);
    // Has to pass before the shift below: with at most 8 octaves the shift is at most 7, and 1024
    // << 7 still fits an int.
    RequireRange("noise octaves", s.octaves, 1, 8);
    // Each octave doubles the lattice; the finest one must stay a sensible size.
    RequireRange("noise cells in the finest octave", s.cells << (s.octaves - 1), 1, 1024);
    RandomStream random(s.seed);
    std::vector<Lattice> octaves;
    for (int o = 0; o < s.octaves; ++o) octaves.emplace_back(s.cells << o, random);

    auto texture = std::make_shared<Texture>(s.width, s.height);
    texture->name = "Noise";
    std::vector<uint8_t> pixels(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            // Samples at pixel centres, so u stays inside 0..1: for width 128 it runs from 0.5 /
            // 128 to 127.5 / 128.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(s.width);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(s.height);
            float sum = 0, amplitude = 1, total = 0;
            for (const Lattice& l : octaves) {
                sum += l.At(u, v) * amplitude;
                total += amplitude;
                amplitude *= s.persistence;
            }
            // Dividing by the summed amplitudes gives a weighted average, so adding octaves does
            // not brighten the result; four octaves at persistence 0.5 total 1.875.
            auto grey = static_cast<uint8_t>(std::lround(Clamp01(sum / total) * 255.0f));
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4;
            pixels[i] = pixels[i + 1] = pixels[i + 2] = grey;
            pixels[i + 3] = 255;
        }
    }
    texture->SetPixels(s.width, s.height, std::move(pixels));
    return texture;
}

std::shared_ptr<Texture> ProceduralTexture::Checker(const CheckerSettings& s) {
    RequireRange("checker width", s.width, 1, Texture::MAX_SIZE);
    RequireRange("checker height", s.height, 1, Texture::MAX_SIZE);
    RequireRange("checker cells", s.cells, 1, std::max(s.width, s.height));
    auto texture = std::make_shared<Texture>(s.width, s.height);
    texture->name = "Checker";
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            // Multiplying before the integer division spreads the cells over the full side: for 64
            // pixels and 8 cells, x = 7 gives 0 and x = 8 gives 1. Both axes get the same number
            // of cells, so a texture that is not square has stretched ones.
            int cx = x * s.cells / s.width, cy = y * s.cells / s.height;
            texture->SetPixel(x, y, (cx + cy) % 2 == 0 ? s.colorA : s.colorB);
        }
    }
    return texture;
}

std::shared_ptr<Texture> ProceduralTexture::Solid(const SolidSettings& s) {
    RequireRange("solid width", s.width, 1, Texture::MAX_SIZE);
    RequireRange("solid height", s.height, 1, Texture::MAX_SIZE);
    auto texture = std::make_shared<Texture>(s.width, s.height, s.color);
    texture->name = "Solid";
    return texture;
}

}  // namespace engine
