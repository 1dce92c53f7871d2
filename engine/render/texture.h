// An RGBA8 image in CPU memory; the backend uploads it when its version changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/change_stamp.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// Rows run from the bottom of the image up, so pixel (0, 0) is the bottom-left corner and
// texture coordinate (0, 0) samples it; PNG files are flipped on load.
class Texture : public Asset {
public:
    static constexpr int MAX_SIZE = 8192;

    Texture() = default;
    Texture(int width, int height, Color fill = Color::White());

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    [[nodiscard]] uint64_t Id() const noexcept { return stamp.Id(); }
    [[nodiscard]] uint64_t Version() const noexcept { return stamp.Version(); }

    int Width() const { return width; }
    int Height() const { return height; }
    // width x height x 4 bytes, bottom row first.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // Throws std::invalid_argument when the sizes are out of range or the bytes do not match them.
    void SetPixels(int newWidth, int newHeight, std::vector<uint8_t> rgba);
    // Outside the image: GetPixel wraps or clamps as the wrap mode says; SetPixel does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Bilinear sample at texture coordinates, honouring the wrap mode.
    Color Sample(Vec2 uv) const;

private:
    int Wrap(int value, int size) const;

    ChangeStamp stamp;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace engine
