// Textures made from a few numbers instead of a file: the dissolve noise, solid colours, checkers.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/texture.h"

namespace engine {

// Fractal value noise that tiles: the lattice wraps at the edges, so a repeating texture shows no
// seam. Grey levels in 0..1 (alpha 1); the same settings give the same pixels everywhere.
struct NoiseSettings {
    int width = 128;
    int height = 128;
    int cells = 8;  // lattice cells across the first octave
    int octaves = 4;
    float persistence = 0.5f;  // amplitude of each octave relative to the one before
    uint32_t seed = 1;
};

struct CheckerSettings {
    int width = 64;
    int height = 64;
    int cells = 8;  // squares across
    Color colorA = Color::White();
    Color colorB{0.5f, 0.5f, 0.5f, 1.0f};
};

struct SolidSettings {
    int width = 4;
    int height = 4;
    Color color = Color::White();
};

class ProceduralTexture {
public:
    // Throw std::invalid_argument naming the setting that is out of range.
    static std::shared_ptr<Texture> Noise(const NoiseSettings& settings);
    static std::shared_ptr<Texture> Checker(const CheckerSettings& settings);
    static std::shared_ptr<Texture> Solid(const SolidSettings& settings);
};

}  // namespace engine
