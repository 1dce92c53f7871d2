// Draws the shop's character themes at build time and writes the list that names them: for each
// theme a body texture (the shirt, wrapped round the torso: u around, v up), a head texture (the
// skin, also tinting the eyes) and an avatar (a round portrait for the theme's button), and
// Shop/ShopData with their names, prices and hair colours.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/ui/tools/picture.h"

namespace {

using namespace picture;

enum class Pattern { Stripes, Waves, Dots, Zigzag, Stars };

struct Theme {
    const char* name;
    int price;
    uint32_t shirt, accent, skin, hair, hairShadow, backdrop;
    Pattern pattern;
};

// The first theme is the one a new player wears; the unlock price rule sets what the others cost.
constexpr Theme THEMES[] = {
    {"Sunny", 0, 0xFFC83D, 0xFFF1C2, 0xF2C29B, 0x6B4226, 0x3E2412, 0x4FC3F7, Pattern::Stripes},
    {"Ocean", 2100, 0x2F80ED, 0x9ED0FF, 0xE0AC82, 0x22252B, 0x0E1014, 0x7CE0C3, Pattern::Waves},
    {"Berry", 4100, 0xE94B8A, 0xFFD1E3, 0xFFD7B5, 0xE0702A, 0x9A4314, 0xFFD54F, Pattern::Dots},
    {"Mint", 6100, 0x2FBF7F, 0xD5F7E6, 0xC68A5E, 0xF4D35E, 0xB8962E, 0xFF8A65, Pattern::Zigzag},
    {"Night", 8100, 0x5B3FA8, 0xFFE27A, 0x8D5A3B, 0xDDE3F0, 0x8C96B4, 0x26C6DA, Pattern::Stars},
};

double Wrap(double v) {
    return v - std::floor(v);
}

// The shirt's pattern on the unit square, tiled 8 times around and 3 times up so its shapes stay
// round on the torso, which is wider around than it is tall.
bool OnPattern(Pattern pattern, double x, double y) {
    const double u = Wrap(x * 8), v = Wrap(y * 3);
    switch (pattern) {
        case Pattern::Stripes:
            return Wrap(y * 6) < 0.35;
        case Pattern::Waves:
            return std::abs(Wrap(y * 5 + 0.08 * std::sin(x * 16 * PI)) - 0.5) < 0.14;
        case Pattern::Dots:
            return Circle(u, v, 0.5, 0.5, 0.22) < 0;
        case Pattern::Zigzag:
            return std::abs(Wrap(y * 4 + std::abs(u - 0.5) * 0.5) - 0.5) < 0.15;
        case Pattern::Stars:
            return Star(u, v, 0.5, 0.5, 0.34) < 0;
    }
    return false;
}

Picture Body(const Theme& t) {
    return [&t](double x, double y) { return OnPattern(t.pattern, x, y) ? Hex(t.accent) : Hex(t.shirt); };
}

// Skin, a little lighter towards the top, where the light falls.
Picture Head(const Theme& t) {
    return [&t](double, double y) {
        const Rgba base = Hex(t.skin);
        const double light = 0.06 * (1 - y);
        return Rgba{std::min(1.0, base.r + light), std::min(1.0, base.g + light),
                    std::min(1.0, base.b + light), 1};
    };
}

Picture Avatar(const Theme& t) {
    return [&t](double x, double y) {
        const double badge = Circle(x, y, 0.5, 0.5, 0.48);
        Rgba c = Fill({}, badge, Hex(t.backdrop));
        // Shoulders in the shirt, cut by the badge's edge.
        const double shoulders = std::max(Box(x, y, 0.5, 0.98, 0.34, 0.22, 0.16), badge);
        c = Fill(c, shoulders, OnPattern(t.pattern, x * 0.5, 1 - y) ? Hex(t.accent) : Hex(t.shirt));
        c = Fill(c, Circle(x, y, 0.5, 0.47, 0.25), Hex(t.skin));
        // Hair: a cap over the top of the head, its shade along the lower edge.
        const double cap = std::max(Circle(x, y, 0.5, 0.45, 0.27), y - 0.36);
        c = Fill(c, cap, Hex(t.hairShadow));
        c = Fill(c, std::max(Circle(x, y, 0.5, 0.44, 0.27), y - 0.33), Hex(t.hair));
        c = Fill(c, Circle(x, y, 0.41, 0.48, 0.035), Hex(0x26222E));
        c = Fill(c, Circle(x, y, 0.59, 0.48, 0.035), Hex(0x26222E));
        const double smile = std::max(std::abs(Circle(x, y, 0.5, 0.5, 0.11)) - 0.014, 0.56 - y);
        return Fill(c, smile, Hex(0x8A3B32));
    };
}

std::string HexText(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof(text), "#%06X", rgb);
    return text;
}

std::string Entry(const Theme& t, int id) {
    const std::string folder = std::string("Shop/Themes/") + t.name;
    return "  { \"itemName\": \"" + std::string(t.name) + "\", \"ID\": " + std::to_string(id) +
           ", \"price\": " + std::to_string(t.price) + ",\n    \"avatar\": \"" + folder + "Avatar\", " +
           "\"textureBody\": \"" + folder + "Body\", \"textureHead\": \"" + folder + "Head\",\n" +
           "    \"hairColor\": \"" + HexText(t.hair) + "\", \"hairColorShadow\": \"" + HexText(t.hairShadow) +
           "\" }";
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    if (out) return true;
    std::fprintf(stderr, "shop_pictures: cannot write %s\n", file.string().c_str());
    return false;
}

bool WriteTheme(const Theme& t, const std::filesystem::path& folder) {
    const std::string name = t.name;
    return WriteSingle(Body(t), 128, 128, folder / (name + "Body.png")) &&
           WriteSingle(Head(t), 64, 64, folder / (name + "Head.png")) &&
           WriteSingle(Avatar(t), 256, 256, folder / (name + "Portrait.png")) &&
           WriteText(folder / (name + "Avatar.json"),
                     "// A theme's avatar, drawn at build time by shop_pictures.\n{ \"type\": \"Sprite\", "
                     "\"texture\": \"Shop/Themes/" +
                         name + "Portrait\" }\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shop_pictures <resources folder>\n");
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    const std::filesystem::path themes = resources / "Shop" / "Themes";
    std::filesystem::create_directories(themes);
    std::string list;
    int id = 0;
    for (const Theme& theme : THEMES) {
        if (!WriteTheme(theme, themes)) return 1;
        list += (list.empty() ? "" : ",\n") + Entry(theme, id++);
    }
    return WriteText(
               resources / "Shop" / "ShopData.json",
               "// The character themes of the shop, written at build time by shop_pictures with their\n"
               "// pictures. Worn and bought themes are stored settings (SHOP_WORN, SHOP_OWNED).\n"
               "{ \"type\": \"ShopData\", \"ChangeThemeEvent\": \"Economy/ChangeThemeEvent\",\n"
               "  \"listTheme\": [\n" +
                   list + "\n  ] }\n")
               ? 0
               : 1;
}
