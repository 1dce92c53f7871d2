// Draws the pictures of the eleven languages for the languages screen (LanguageInfo.languageSprite)
// as PNG files at build time: flag_icons <folder> writes <folder>/<CODE>.png, 150 x 100 pixels.
// Each flag is a function of a point on a 1.5 x 1 field (y down), sampled 4 x 4 times a pixel.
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

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into channels from 0 to 1, so samples can be summed and averaged: 0xFF0000
// becomes {1, 0, 0}.
constexpr Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

constexpr Rgb WHITE = Hex(0xFFFFFF);
constexpr Rgb BLACK = Hex(0x000000);
constexpr double W = 1.5;  // field width; the height is 1
constexpr double PI = 3.14159265358979323846;

using Flag = std::function<Rgb(double x, double y)>;

// Compares squared distances, which needs no square root; a point exactly on the rim counts as
// outside.
bool InCircle(double x, double y, double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

// A five-pointed star of outer radius r, one point at `angle` radians from straight up.
bool InStar(double x, double y, double cx, double cy, double r, double angle = 0) {
    std::vector<std::pair<double, double>> corners;
    // Ten corners, 36 degrees apart, alternate between the outer radius and 0.381966 of it, the
    // ratio that makes a regular star's edges line up. The cosine is subtracted because y grows
    // downward, so angle 0 points up.
    for (int i = 0; i < 10; ++i) {
        double radius = i % 2 == 0 ? r : r * 0.381966;
        double a = angle + i * PI / 5;
        corners.push_back({cx + radius * std::sin(a), cy - radius * std::cos(a)});
    }
    // Even-odd test: each edge crossed by a ray going right from the point flips `inside`. A
    // horizontal edge fails the first condition, so the division by yj - yi never meets zero.
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        auto [xi, yi] = corners[i];
        auto [xj, yj] = corners[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// Distance from a point to the line through (x0, y0) and (x1, y1).
double LineDistance(double x, double y, double x0, double y0, double x1, double y1) {
    // The cross product of the line's direction and the offset to the point, divided by the
    // direction's length. The two points must differ, or that length is zero.
    double dx = x1 - x0, dy = y1 - y0;
    return std::abs(dy * (x - x0) - dx * (y - y0)) / std::hypot(dx, dy);
}

// Splits 0..1 into equal bands: with three colors, t = 0.5 gives 1.5 and so index 1. The min keeps
// t = 1 in the last band; t must not be negative.
Rgb Bands(double t, std::initializer_list<Rgb> colors) {
    size_t i = std::min(colors.size() - 1, static_cast<size_t>(t * colors.size()));
    return colors.begin()[i];
}

// Tests run from the top layer down, so the upright cross covers the diagonals and each red stripe
// covers its white border. The distances are half widths: the red cross is 0.2 of the height
// across, and 1/3 with its border.
Rgb UnitedKingdom(double x, double y) {
    const Rgb blue = Hex(0x012169), red = Hex(0xC8102E);
    double diagonal = std::min(LineDistance(x, y, 0, 0, W, 1), LineDistance(x, y, 0, 1, W, 0));
    double cross = std::min(std::abs(x - W / 2), std::abs(y - 0.5));
    if (cross < 0.1) return red;
    if (cross < 1.0 / 6) return WHITE;
    if (diagonal < 0.035) return red;
    if (diagonal < 0.1) return WHITE;
    return blue;
}

Rgb UnitedArabEmirates(double x, double y) {
    if (x < W / 4) return Hex(0xFF0000);
    return Bands(y, {Hex(0x00732F), WHITE, BLACK});
}

Rgb China(double x, double y) {
    const Rgb yellow = Hex(0xFFFF00);
    const double u = 1.0 / 20;  // the flag's own grid
    if (InStar(x, y, 5 * u, 5 * u, 3 * u)) return yellow;
    const double small[][2] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
    // InStar's angle runs from straight up, so the direction (dx, dy) to the large star becomes
    // atan2(dx, -dy). For the star at (10, 2) that is atan2(-5, -3), about -121 degrees: left and
    // down, toward (5, 5).
    for (const auto& s : small) {
        double toBig = std::atan2(5 - s[0], -(5 - s[1]));  // a point toward the large star
        if (InStar(x, y, s[0] * u, s[1] * u, u, toBig)) return yellow;
    }
    return Hex(0xEE1C25);
}

Rgb France(double x, double) {
    return Bands(x / W, {Hex(0x0055A4), WHITE, Hex(0xEF4135)});
}

Rgb Germany(double, double y) {
    return Bands(y, {BLACK, Hex(0xDD0000), Hex(0xFFCE00)});
}

Rgb Japan(double x, double y) {
    return InCircle(x, y, W / 2, 0.5, 0.3) ? Hex(0xBC002D) : WHITE;
}

// The taegeuk with its four trigrams drawn as solid bars.
Rgb Korea(double x, double y) {
    const Rgb red = Hex(0xCD2E3A), blue = Hex(0x0047A0);
    const double cx = W / 2, cy = 0.5, r = 0.25;
    const double length = std::hypot(W, 1.0);
    const double ux = W / length, uy = 1.0 / length;  // along the diagonal, top-left to bottom-right
    // Turns the point into coordinates along (u) and across (v) the diagonal, so the disc's
    // dividing line becomes v = 0.
    double u = (x - cx) * ux + (y - cy) * uy;
    double v = -(x - cx) * uy + (y - cy) * ux;  // negative above the diagonal
    if (u * u + v * v < r * r) {
        // The two half-size circles must be tested before the plain split, as they bend the border
        // into its S shape. At u = -0.125, v = 0.05 the split alone would give blue, but the first
        // circle makes it red.
        if (InCircle(u, v, -r / 2, 0, r / 2)) return red;
        if (InCircle(u, v, r / 2, 0, r / 2)) return blue;
        return v < 0 ? red : blue;
    }
    const double diagonals[][2] = {{ux, uy}, {ux, -uy}, {-ux, uy}, {-ux, -uy}};
    for (const auto& d : diagonals) {
        // For each corner direction, t runs outward from a block centered 0.42 from the middle and
        // s runs sideways; points outside the 0.24 by 0.17 block are skipped.
        double t = (x - cx) * d[0] + (y - cy) * d[1] - 0.42;
        double s = -(x - cx) * d[1] + (y - cy) * d[0];
        if (std::abs(s) > 0.12 || std::abs(t) > 0.085) continue;
        // Repeats a 0.038 bar every 0.0567. Three periods make 0.1701, just over the block's 0.17,
        // so there are three bars and no sliver of a fourth.
        double bar = std::fmod(t + 0.085, 0.0567);
        if (bar < 0.038) return BLACK;
    }
    return WHITE;
}

Rgb Portugal(double x, double y) {
    // The circles share one center and are tested from the smallest up; the other way round, the
    // largest would hide the rest.
    const double cx = W * 2 / 5;
    if (InCircle(x, y, cx, 0.5, 0.11)) return WHITE;
    if (InCircle(x, y, cx, 0.5, 0.16)) return Hex(0xFF0000);
    if (InCircle(x, y, cx, 0.5, 0.25)) return Hex(0xFFE900);
    return x < cx ? Hex(0x006600) : Hex(0xFF0000);
}

Rgb Russia(double, double y) {
    return Bands(y, {WHITE, Hex(0x0039A6), Hex(0xD52B1E)});
}

// The repeated color makes the middle band half the height, with a quarter above and below it.
Rgb Spain(double, double y) {
    return Bands(y, {Hex(0xAA151B), Hex(0xF1BF00), Hex(0xF1BF00), Hex(0xAA151B)});
}

Rgb Vietnam(double x, double y) {
    return InStar(x, y, W / 2, 0.5, 0.3) ? Hex(0xFFFF00) : Hex(0xDA251D);
}

bool Write(const Flag& flag, const std::filesystem::path& file) {
    const int width = 150, height = 100, samples = 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4));
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Both axes divide by the height, which keeps circles round and maps 150
                    // pixels to 1.5. Samples sit at the centers of their cells, so x runs from
                    // 0.00125 to 1.49875 and never touches the edge.
                    double x = (px + (sx + 0.5) / samples) / height;
                    double y = (py + (sy + 0.5) / samples) / height;
                    Rgb c = flag(x, y);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            // Textures keep their rows bottom-up.
            size_t i = (static_cast<size_t>(height - 1 - py) * width + px) * 4;
            // Averaging the 16 samples smooths the edges: a pixel half white and half black gives
            // 127.5, rounded to 128.
            const double n = samples * samples;
            rgba[i] = static_cast<uint8_t>(std::lround(sum.r / n * 255));
            rgba[i + 1] = static_cast<uint8_t>(std::lround(sum.g / n * 255));
            rgba[i + 2] = static_cast<uint8_t>(std::lround(sum.b / n * 255));
            rgba[i + 3] = 255;
        }
    }
    engine::Texture texture;
    texture.SetPixels(width, height, std::move(rgba));
    std::string error;
    if (engine::PngCodec::Save(texture, file, error)) return true;
    std::fprintf(stderr, "flag_icons: %s\n", error.c_str());
    return false;
}

}  // namespace

// Exits with 2 for wrong arguments and 1 at the first picture that cannot be saved, leaving those
// already written in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: flag_icons <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The language, the flag that stands for it.
    const std::pair<const char*, Flag> flags[] = {
        {"EN", UnitedKingdom}, {"AR", UnitedArabEmirates},
        {"ZH", China},         {"FR", France},
        {"DE", Germany},       {"JP", Japan},
        {"KR", Korea},         {"PT", Portugal},
        {"RU", Russia},        {"ES", Spain},
        {"VI", Vietnam},
    };
    for (const auto& [code, flag] : flags) {
        if (!Write(flag, folder / (std::string(code) + ".png"))) return 1;
    }
    return 0;
}
