// Draws the pictures of the game's screens at build time: an atlas of round icons (coin, water
// drop, retry, skip, win, lose, video, gear) and rounded panels and buttons at the sizes the
// templates use. Shapes are signed distances, supersampled for smooth edges.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"
#include "engine/render/texture.h"

namespace {

constexpr double PI = 3.14159265358979323846;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Hex(uint32_t rgb, double a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// Paints `top` over `under` (straight alpha).
Rgba Over(Rgba under, Rgba top) {
    const double a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {};
    auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

double Circle(double x, double y, double cx, double cy, double r) {
    return std::hypot(x - cx, y - cy) - r;
}

double Box(double x, double y, double cx, double cy, double hw, double hh, double radius) {
    const double qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double Segment(double x, double y, double ax, double ay, double bx, double by, double width) {
    const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - dx * t, py - dy * t) - width / 2;
}

// Inside a triangle: negative.
double Triangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy) {
    auto edge = [&](double x0, double y0, double x1, double y1) {
        const double nx = y1 - y0, ny = x0 - x1, len = std::hypot(nx, ny);
        return ((x - x0) * nx + (y - y0) * ny) / len;
    };
    const double e1 = edge(ax, ay, bx, by), e2 = edge(bx, by, cx, cy), e3 = edge(cx, cy, ax, ay);
    // Inside, all three edges agree in sign, whichever way round the corners are given.
    return std::min(std::max({e1, e2, e3}), std::max({-e1, -e2, -e3}));
}

double Star(double x, double y, double cx, double cy, double r) {
    bool inside = false;
    std::vector<std::pair<double, double>> corners;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? r : r * 0.45;
        const double a = i * PI / 5;
        corners.push_back({cx + radius * std::sin(a), cy - radius * std::cos(a)});
    }
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        auto [xi, yi] = corners[i];
        auto [xj, yj] = corners[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -1 : 1;
}

Rgba Fill(Rgba under, double distance, Rgba color) {
    if (distance > 0) return under;
    return Over(under, color);
}

// Pictures on a unit square, y down, centre (0.5, 0.5).
using Picture = std::function<Rgba(double x, double y)>;

Rgba Coin(double x, double y) {
    Rgba c = Fill({}, Circle(x, y, 0.5, 0.52, 0.46), Hex(0xC98A12));
    c = Fill(c, Circle(x, y, 0.5, 0.48, 0.46), Hex(0xFFC93C));
    c = Fill(c, Circle(x, y, 0.5, 0.48, 0.34), Hex(0xF2A91E));
    c = Fill(c, Box(x, y, 0.5, 0.48, 0.07, 0.2, 0.05), Hex(0xFFE08A));
    return Fill(c, Circle(x, y, 0.36, 0.3, 0.05), Hex(0xFFFFFF, 0.8));
}

Rgba Drop(double x, double y) {
    const double body = Circle(x, y, 0.5, 0.62, 0.3);
    const double tip = Triangle(x, y, 0.5, 0.06, 0.23, 0.52, 0.77, 0.52);
    const double drop = std::min(body, tip);
    Rgba c = Fill({}, drop, Hex(0x1E88E5));
    c = Fill(c, std::max(drop + 0.05, -(Circle(x, y, 0.62, 0.58, 0.3))), Hex(0x4FC3F7));
    return Fill(c, Circle(x, y, 0.38, 0.6, 0.06), Hex(0xFFFFFF, 0.85));
}

Rgba RoundBadge(double x, double y, uint32_t color) {
    Rgba c = Fill({}, Circle(x, y, 0.5, 0.53, 0.47), Hex(0x000000, 0.25));
    return Fill(c, Circle(x, y, 0.5, 0.5, 0.47), Hex(color));
}

Rgba Retry(double x, double y) {
    Rgba c = RoundBadge(x, y, 0xFF8A3D);
    const double angle = std::atan2(y - 0.5, x - 0.5);
    const double ring = std::abs(std::hypot(x - 0.5, y - 0.5) - 0.24) - 0.055;
    const double gap = angle > -PI / 2 && angle < -PI / 8 ? 1 : ring;
    c = Fill(c, gap, Hex(0xFFFFFF));
    return Fill(c, Triangle(x, y, 0.5, 0.12, 0.5, 0.4, 0.7, 0.26), Hex(0xFFFFFF));
}

Rgba Skip(double x, double y) {
    Rgba c = RoundBadge(x, y, 0x7C4DFF);
    c = Fill(c, Triangle(x, y, 0.26, 0.3, 0.26, 0.7, 0.5, 0.5), Hex(0xFFFFFF));
    c = Fill(c, Triangle(x, y, 0.48, 0.3, 0.48, 0.7, 0.72, 0.5), Hex(0xFFFFFF));
    return Fill(c, Box(x, y, 0.75, 0.5, 0.035, 0.2, 0.02), Hex(0xFFFFFF));
}

Rgba Win(double x, double y) {
    Rgba c = RoundBadge(x, y, 0x43C463);
    c = Fill(c, Star(x, y + 0.02, 0.5, 0.52, 0.34), Hex(0xC98A12));
    return Fill(c, Star(x, y, 0.5, 0.52, 0.34), Hex(0xFFD54F));
}

Rgba Lose(double x, double y) {
    Rgba c = RoundBadge(x, y, 0xE5484D);
    const double cross =
        std::min(Segment(x, y, 0.32, 0.32, 0.68, 0.68, 0.12), Segment(x, y, 0.68, 0.32, 0.32, 0.68, 0.12));
    return Fill(c, cross, Hex(0xFFFFFF));
}

Rgba Video(double x, double y) {
    Rgba c = Fill({}, Box(x, y, 0.5, 0.5, 0.44, 0.34, 0.12), Hex(0xFFFFFF));
    return Fill(c, Triangle(x, y, 0.4, 0.3, 0.4, 0.7, 0.68, 0.5), Hex(0x7C4DFF));
}

Rgba Gear(double x, double y) {
    Rgba c = RoundBadge(x, y, 0x546E7A);
    const double angle = std::atan2(y - 0.5, x - 0.5);
    const double r = std::hypot(x - 0.5, y - 0.5);
    const double teeth = std::cos(angle * 8) > 0.2 ? 0.32 : 0.26;
    c = Fill(c, std::max(r - teeth, -(r - 0.11)), Hex(0xFFFFFF));
    return c;
}

Rgba Dot(double x, double y) {
    return Fill({}, Circle(x, y, 0.5, 0.5, 0.48), Hex(0xFFFFFF));
}

// A rounded rectangle `aspect` times as wide as high, with a darker lower edge (a pressable look).
Picture RoundedPanel(double aspect, double radius, uint32_t color, uint32_t edge) {
    return [=](double x, double y) {
        const double hw = aspect / 2;
        Rgba c = Fill({}, Box(x * aspect, y, hw, 0.5, hw, 0.5, radius), Hex(edge));
        return Fill(c, Box(x * aspect, y, hw, 0.47, hw, 0.47, radius), Hex(color));
    };
}

bool Write(const Picture& picture, int width, int height, const std::filesystem::path& file, int offsetX,
           std::vector<uint8_t>& rgba, int atlasWidth, int cell) {
    constexpr int samples = 3;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            Rgba sum;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = (px + (sx + 0.5) / samples) / width;
                    const double y = (py + (sy + 0.5) / samples) / height;
                    Rgba c = picture(x, y);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const double n = samples * samples;
            const double a = sum.a / n;
            // Textures keep their rows bottom-up.
            const size_t row = static_cast<size_t>(cell > 0 ? cell - 1 - py : height - 1 - py);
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
    texture.SetPixels(atlasWidth, cell > 0 ? cell : height, std::move(rgba));
    std::string error;
    if (engine::PngCodec::Save(texture, file, error)) return true;
    std::fprintf(stderr, "ui_icons: %s\n", error.c_str());
    return false;
}

bool WriteSingle(const Picture& picture, int width, int height, const std::filesystem::path& file) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4));
    return Write(picture, width, height, file, 0, rgba, width, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_icons <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // One row of 128-pixel cells, in the order of UI/Icons.
    const Picture icons[] = {Coin, Drop, Retry, Skip, Win, Lose, Video, Gear, Dot};
    constexpr int cell = 128;
    const int count = static_cast<int>(std::size(icons));
    std::vector<uint8_t> atlas(static_cast<size_t>(cell * count * cell * 4));
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        if (!Write(icons[i], cell, cell, last ? folder / "IconTexture.png" : std::filesystem::path(),
                   i * cell, atlas, cell * count, cell))
            return 1;
    }
    const struct {
        const char* name;
        int width, height;
        Picture picture;
    } panels[] = {
        {"Panel", 900, 1000, RoundedPanel(0.9, 0.06, 0xFFFFFF, 0xD6E4F0)},
        {"ButtonGreen", 600, 170, RoundedPanel(600.0 / 170, 0.3, 0x43C463, 0x2E9A4A)},
        {"ButtonGrey", 600, 170, RoundedPanel(600.0 / 170, 0.3, 0xA3AFBB, 0x75838F)},
        {"ButtonPurple", 600, 200, RoundedPanel(3.0, 0.3, 0x8E63FF, 0x5E35D1)},
        {"Pill", 400, 120, RoundedPanel(400.0 / 120, 0.5, 0xFFFFFF, 0xFFFFFF)},
        {"GaugeTrack", 120, 720, RoundedPanel(120.0 / 720, 0.08, 0xFFFFFF, 0xFFFFFF)},
    };
    for (const auto& panel : panels) {
        if (!WriteSingle(panel.picture, panel.width, panel.height,
                         folder / (std::string(panel.name) + ".png")))
            return 1;
    }
    return 0;
}
