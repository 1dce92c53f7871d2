// Pictures drawn at build time from signed distances (negative inside), supersampled for smooth
// edges and written as PNG: the screens' icons and panels, the shop's theme pictures.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/png_codec.h"
#include "engine/render/texture.h"

namespace picture {

inline constexpr double PI = 3.14159265358979323846;

// Channels run from 0 to 1. A default value is fully transparent, the ground a picture's first
// Fill paints on.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// Shifts split 0xRRGGBB: 0xFF8A3D gives r = 255 / 255 = 1, g = 138 / 255 = 0.54, b = 61 / 255 =
// 0.24.
constexpr Rgba Hex(uint32_t rgb, double a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// Paints `top` over `under` (straight alpha).
inline Rgba Over(Rgba under, Rgba top) {
    const double a = top.a + under.a * (1 - top.a);
    // With both colours fully transparent, mix would divide by zero.
    if (a <= 0) return {};
    auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

inline double Circle(double x, double y, double cx, double cy, double r) {
    return std::hypot(x - cx, y - cy) - r;
}

// hw and hh are half sizes that include the rounding: the box is shrunk by radius, measured and
// grown back. At the centre of a box with half sizes 0.5 and radius 0.1, qx and qy are -0.4 and
// the result is -0.5.
inline double Box(double x, double y, double cx, double cy, double hw, double hh, double radius) {
    const double qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

inline double Segment(double x, double y, double ax, double ay, double bx, double by, double width) {
    const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // The clamp keeps the nearest point between the two ends, which rounds the caps. The ends must
    // differ, or this divides by zero.
    const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - dx * t, py - dy * t) - width / 2;
}

// Inside a triangle: negative.
inline double Triangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy) {
    // Signed distance to the line through two corners; the sign depends on the order they are
    // given in.
    auto edge = [&](double x0, double y0, double x1, double y1) {
        const double nx = y1 - y0, ny = x0 - x1, len = std::hypot(nx, ny);
        return ((x - x0) * nx + (y - y0) * ny) / len;
    };
    const double e1 = edge(ax, ay, bx, by), e2 = edge(bx, by, cx, cy), e3 = edge(cx, cy, ax, ay);
    // Inside, all three edges agree in sign, whichever way round the corners are given.
    return std::min(std::max({e1, e2, e3}), std::max({-e1, -e2, -e3}));
}

// Returns only -1 or 1, not a real distance, so the result suits Fill but cannot be inset or
// outlined by adding to it.
inline double Star(double x, double y, double cx, double cy, double r) {
    bool inside = false;
    std::vector<std::pair<double, double>> corners;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? r : r * 0.45;
        // Steps of 36 degrees alternate outer and inner corners; i = 0 is the tip straight above
        // the centre, as y points down.
        const double a = i * PI / 5;
        corners.push_back({cx + radius * std::sin(a), cy - radius * std::cos(a)});
    }
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        auto [xi, yi] = corners[i];
        auto [xj, yj] = corners[j];
        // Counts the edges crossed to the right of the point; an odd count means inside. The first
        // test also rules out horizontal edges, so yj - yi is not zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -1 : 1;
}

// A hard edge that uses only the sign of the distance; the smoothing comes from the samples Write
// averages.
inline Rgba Fill(Rgba under, double distance, Rgba color) {
    if (distance > 0) return under;
    return Over(under, color);
}

// Pictures on a unit square, y down, centre (0.5, 0.5).
using Picture = std::function<Rgba(double x, double y)>;

// Draws into a buffer the caller has already sized. A positive `cell` is the atlas height, 0 means
// a single picture; an empty `file` leaves the pixels in the buffer for later calls to add to.
inline bool Write(const Picture& draw, int width, int height, const std::filesystem::path& file, int offsetX,
                  std::vector<uint8_t>& rgba, int atlasWidth, int cell) {
    constexpr int samples = 3;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            Rgba sum;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = (px + (sx + 0.5) / samples) / width;
                    const double y = (py + (sy + 0.5) / samples) / height;
                    Rgba c = draw(x, y);
                    // Weighting by alpha keeps transparent samples from darkening the edges. With
                    // 3 of 9 samples opaque white, sum.r and sum.a are 3, so the pixel stays white
                    // (255) with alpha 85.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const double n = samples * samples;
            const double a = sum.a / n;
            // Textures keep their rows bottom-up.
            const size_t row = static_cast<size_t>(cell > 0 ? cell - 1 - py : height - 1 - py);
            // Four bytes a pixel: the top left pixel of the third cell in a 1152 by 128 atlas is
            // at (127 * 1152 + 256) * 4 = 586240.
            const size_t i = (row * static_cast<size_t>(atlasWidth) + static_cast<size_t>(offsetX + px)) * 4;
            auto channel = [&](double premultiplied) {
                return static_cast<uint8_t>(std::lround(a > 0 ? premultiplied / n / a * 255 : 0));
            };
            rgba[i] = channel(sum.r);
            rgba[i + 1] = channel(sum.g);
            rgba[i + 2] = channel(sum.b);
            rgba[i + 3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    if (file.empty()) return true;
    engine::Texture texture;
    // The buffer is given up here, so an atlas must be complete before the call that names a file.
    texture.SetPixels(atlasWidth, cell > 0 ? cell : height, std::move(rgba));
    std::string error;
    if (engine::PngCodec::Save(texture, file, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

inline bool WriteSingle(const Picture& draw, int width, int height, const std::filesystem::path& file) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4));
    return Write(draw, width, height, file, 0, rgba, width, 0);
}

}  // namespace picture
