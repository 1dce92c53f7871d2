// Draws the pictures of the game's screens at build time: an atlas of round icons (coin, water
// drop, retry, skip, win, lose, video, gear), an atlas of mood bubbles, and rounded panels and
// buttons at the sizes the templates use.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ui/tools/picture.h"

namespace {

using namespace picture;

// Layers are painted back to front. The two large discs differ by 0.04 in height, so the darker
// one shows as a rim below the lighter.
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
    // The smaller of two distances joins the shapes: a round body and a pointed top that reaches
    // down into it.
    const double drop = std::min(body, tip);
    Rgba c = Fill({}, drop, Hex(0x1E88E5));
    // The larger of two distances intersects them, and a minus sign turns a shape inside out. This
    // keeps what lies 0.05 inside the drop but outside an offset circle, a lighter band along the
    // left side and the tip.
    c = Fill(c, std::max(drop + 0.05, -(Circle(x, y, 0.62, 0.58, 0.3))), Hex(0x4FC3F7));
    return Fill(c, Circle(x, y, 0.38, 0.6, 0.06), Hex(0xFFFFFF, 0.85));
}

// The quarter-opaque disc sits 0.03 lower and shows as a shadow under the badge. It ends at 0.53 +
// 0.47 = 1, exactly the lower border of the picture, so a larger radius would be cut off.
Rgba RoundBadge(double x, double y, uint32_t color) {
    Rgba c = Fill({}, Circle(x, y, 0.5, 0.53, 0.47), Hex(0x000000, 0.25));
    return Fill(c, Circle(x, y, 0.5, 0.5, 0.47), Hex(color));
}

Rgba Retry(double x, double y) {
    Rgba c = RoundBadge(x, y, 0xFF8A3D);
    const double angle = std::atan2(y - 0.5, x - 0.5);
    // A band 0.11 wide around radius 0.24, from 0.185 to 0.295.
    const double ring = std::abs(std::hypot(x - 0.5, y - 0.5) - 0.24) - 0.055;
    // With y down, -PI / 2 points up and 0 points right, so the opening runs from straight up to
    // 22.5 degrees above the right. The positive 1 makes Fill leave it unpainted.
    const double gap = angle > -PI / 2 && angle < -PI / 8 ? 1 : ring;
    c = Fill(c, gap, Hex(0xFFFFFF));
    // The arrow head starts at the upper end of the opening, and its tip is at y = 0.26, the
    // middle of the band there (0.5 - 0.24).
    return Fill(c, Triangle(x, y, 0.5, 0.12, 0.5, 0.4, 0.7, 0.26), Hex(0xFFFFFF));
}

Rgba Skip(double x, double y) {
    Rgba c = RoundBadge(x, y, 0x7C4DFF);
    c = Fill(c, Triangle(x, y, 0.26, 0.3, 0.26, 0.7, 0.5, 0.5), Hex(0xFFFFFF));
    c = Fill(c, Triangle(x, y, 0.48, 0.3, 0.48, 0.7, 0.72, 0.5), Hex(0xFFFFFF));
    // The bar's left side, 0.75 - 0.035 = 0.715, lies just under the second triangle's tip at
    // 0.72, so the two join without a slit.
    return Fill(c, Box(x, y, 0.75, 0.5, 0.035, 0.2, 0.02), Hex(0xFFFFFF));
}

Rgba Win(double x, double y) {
    Rgba c = RoundBadge(x, y, 0x43C463);
    // Star gives no true distance, so the rim is a second, darker star slightly offset rather than
    // a grown outline. It has to be painted first.
    c = Fill(c, Star(x, y + 0.02, 0.5, 0.52, 0.34), Hex(0xC98A12));
    return Fill(c, Star(x, y, 0.5, 0.52, 0.34), Hex(0xFFD54F));
}

Rgba Lose(double x, double y) {
    Rgba c = RoundBadge(x, y, 0xE5484D);
    // Two crossing strokes joined into one shape, each 0.12 thick with round ends.
    const double cross =
        std::min(Segment(x, y, 0.32, 0.32, 0.68, 0.68, 0.12), Segment(x, y, 0.68, 0.32, 0.32, 0.68, 0.12));
    return Fill(c, cross, Hex(0xFFFFFF));
}

Rgba Video(double x, double y) {
    // No badge behind this one: outside the rounded box, which spans 0.16 to 0.84 in height, the
    // picture stays transparent.
    Rgba c = Fill({}, Box(x, y, 0.5, 0.5, 0.44, 0.34, 0.12), Hex(0xFFFFFF));
    return Fill(c, Triangle(x, y, 0.4, 0.3, 0.4, 0.7, 0.68, 0.5), Hex(0x7C4DFF));
}

Rgba Gear(double x, double y) {
    Rgba c = RoundBadge(x, y, 0x546E7A);
    const double angle = std::atan2(y - 0.5, x - 0.5);
    const double r = std::hypot(x - 0.5, y - 0.5);
    // The cosine repeats eight times a turn, giving eight teeth. At angle 0 it is 1 and the radius
    // 0.32; at 22.5 degrees it is -1 and the radius 0.26. The threshold of 0.2 makes the teeth
    // slightly narrower than the gaps.
    const double teeth = std::cos(angle * 8) > 0.2 ? 0.32 : 0.26;
    // Leaves out everything within 0.11 of the centre, so the badge colour shows as the hole.
    c = Fill(c, std::max(r - teeth, -(r - 0.11)), Hex(0xFFFFFF));
    return c;
}

Rgba Dot(double x, double y) {
    return Fill({}, Circle(x, y, 0.5, 0.5, 0.48), Hex(0xFFFFFF));
}

// Mood bubbles: a white speech bubble with a face, one picture per mood.
constexpr uint32_t INK = 0x4E342E;

Rgba Bubble(double x, double y, uint32_t face) {
    // The tail's upper side at y = 0.8 lies inside the circle, so the joined shape has no seam;
    // its point is at the lower left.
    const double bubble =
        std::min(Circle(x, y, 0.5, 0.45, 0.44), Triangle(x, y, 0.38, 0.8, 0.6, 0.8, 0.33, 0.98));
    Rgba c = Fill({}, bubble, Hex(0xFFFFFF));
    // The faint disc is 0.02 larger than the face and remains visible as a thin ring around it.
    c = Fill(c, Circle(x, y, 0.5, 0.45, 0.35), Hex(0x000000, 0.2));
    return Fill(c, Circle(x, y, 0.5, 0.45, 0.33), Hex(face));
}

// The part of a ring on one side of a horizontal line: `below` keeps y > cut.
double Arc(double x, double y, double cx, double cy, double r, double width, double cut, bool below) {
    // `width` is the full thickness: radius 0.16 with width 0.04 covers 0.14 to 0.18.
    const double ring = std::abs(std::hypot(x - cx, y - cy) - r) - width / 2;
    return std::max(ring, below ? cut - y : y - cut);
}

double DotEyes(double x, double y) {
    return std::min(Circle(x, y, 0.39, 0.38, 0.04), Circle(x, y, 0.61, 0.38, 0.04));
}

// The cut runs through the centres and the upper halves are kept, which gives two small arches.
double ClosedEyes(double x, double y) {
    return std::min(Arc(x, y, 0.39, 0.41, 0.06, 0.035, 0.41, false),
                    Arc(x, y, 0.61, 0.41, 0.06, 0.035, 0.41, false));
}

// Keeps the part under y = 0.5 of a circle centred at 0.45, so the curve hangs down and its ends
// point up.
double Smile(double x, double y) {
    return Arc(x, y, 0.5, 0.45, 0.16, 0.04, 0.5, true);
}

// The circle's centre lies below the mouth and only its cap above y = 0.64 is kept, so the ends
// point down.
double Frown(double x, double y) {
    return Arc(x, y, 0.5, 0.7, 0.13, 0.04, 0.64, false);
}

// The inner ends are lower (0.33) than the outer ones (0.27), which slants the brows towards the
// middle.
double AngryBrows(double x, double y) {
    return std::min(Segment(x, y, 0.31, 0.27, 0.45, 0.33, 0.04), Segment(x, y, 0.69, 0.27, 0.55, 0.33, 0.04));
}

// An open laughing mouth with its tongue.
Rgba Grin(Rgba c, double x, double y) {
    // Cuts the disc off above y = 0.52, so the mouth has a flat top and reaches down to 0.67.
    const double mouth = std::max(Circle(x, y, 0.5, 0.5, 0.17), 0.52 - y);
    c = Fill(c, mouth, Hex(INK));
    return Fill(c, std::max(mouth + 0.015, -(Circle(x, y, 0.5, 0.72, 0.1))), Hex(0xFF6F61));
}

// Sizes scale with `r`. The lobes, of radius 0.55 r at 0.5 r to either side, overlap slightly in
// the middle. With cy = 0.36 and r = 0.07 the point is at 0.36 + 0.084 = 0.444.
double Heart(double x, double y, double cx, double cy, double r) {
    const double lobes =
        std::min(Circle(x, y, cx - r * 0.5, cy, r * 0.55), Circle(x, y, cx + r * 0.5, cy, r * 0.55));
    return std::min(
        lobes, Triangle(x, y, cx - r * 1.02, cy + r * 0.2, cx + r * 1.02, cy + r * 0.2, cx, cy + r * 1.2));
}

Rgba Good(double x, double y) {
    // Bubble starts from a transparent ground, so each face calls it first and paints its features
    // on the result.
    Rgba c = Bubble(x, y, 0xFFD54F);
    c = Fill(c, DotEyes(x, y), Hex(INK));
    return Fill(c, Smile(x, y), Hex(INK));
}

Rgba Sick(double x, double y) {
    Rgba c = Bubble(x, y, 0xA5D66F);
    c = Fill(c,
             std::min(Segment(x, y, 0.33, 0.4, 0.45, 0.4, 0.035), Segment(x, y, 0.55, 0.4, 0.67, 0.4, 0.035)),
             Hex(INK));
    // Four strokes zigzag between y = 0.6 and 0.56. Each starts where the last one ends, and the
    // round caps close the joints.
    const double wave =
        std::min({Segment(x, y, 0.36, 0.6, 0.43, 0.56, 0.035), Segment(x, y, 0.43, 0.56, 0.5, 0.6, 0.035),
                  Segment(x, y, 0.5, 0.6, 0.57, 0.56, 0.035), Segment(x, y, 0.57, 0.56, 0.64, 0.6, 0.035)});
    c = Fill(c, wave, Hex(INK));
    return Fill(c, Circle(x, y, 0.68, 0.24, 0.035), Hex(0x4FC3F7));
}

Rgba Angry(double x, double y) {
    Rgba c = Bubble(x, y, 0xFF8A50);
    c = Fill(c, std::min(DotEyes(x, y), AngryBrows(x, y)), Hex(INK));
    return Fill(c, Frown(x, y), Hex(INK));
}

Rgba Scare(double x, double y) {
    Rgba c = Bubble(x, y, 0xB3E5FC);
    c = Fill(c, std::min(Circle(x, y, 0.39, 0.38, 0.075), Circle(x, y, 0.61, 0.38, 0.075)), Hex(0xFFFFFF));
    // Painted after the whites, which are larger (0.075 against 0.035) and would otherwise cover
    // the pupils.
    c = Fill(c, std::min(Circle(x, y, 0.39, 0.39, 0.035), Circle(x, y, 0.61, 0.39, 0.035)), Hex(INK));
    return Fill(c, Circle(x, y, 0.5, 0.6, 0.07), Hex(INK));
}

Rgba Happy(double x, double y) {
    Rgba c = Bubble(x, y, 0xFFCA28);
    c = Fill(c, ClosedEyes(x, y), Hex(INK));
    // Grin takes the colour so far instead of returning a distance, because it paints in two
    // colours.
    return Grin(c, x, y);
}

// The angry set's extras: fuming red with gritted teeth, and a purple scowl.
Rgba Fuming(double x, double y) {
    Rgba c = Bubble(x, y, 0xE53935);
    c = Fill(c, std::min(DotEyes(x, y), AngryBrows(x, y)), Hex(INK));
    // Kept as a distance because it is used twice: to paint the teeth and to clip the lines
    // between them.
    const double teeth = Box(x, y, 0.5, 0.6, 0.14, 0.05, 0.02);
    c = Fill(c, teeth, Hex(0xFFFFFF));
    const double gaps =
        std::min({Segment(x, y, 0.36, 0.6, 0.64, 0.6, 0.015), Segment(x, y, 0.45, 0.55, 0.45, 0.65, 0.015),
                  Segment(x, y, 0.55, 0.55, 0.55, 0.65, 0.015)});
    // Without the clip, the round ends of the lines would stick out: the horizontal one reaches
    // 0.36 - 0.0075, past the box's side at 0.36.
    return Fill(c, std::max(gaps, teeth), Hex(INK));
}

Rgba Scowl(double x, double y) {
    Rgba c = Bubble(x, y, 0xB074D8);
    c = Fill(
        c, std::min(Segment(x, y, 0.33, 0.39, 0.45, 0.41, 0.05), Segment(x, y, 0.55, 0.41, 0.67, 0.39, 0.05)),
        Hex(INK));
    // Subtracting 0.02 from y moves the shape down by 0.02, so the shared brows sit closer to
    // these eyes.
    c = Fill(c, AngryBrows(x, y - 0.02), Hex(INK));
    return Fill(c, Segment(x, y, 0.4, 0.62, 0.6, 0.6, 0.04), Hex(INK));
}

// The happy set's extras: heart eyes, and laughing with tears of joy.
Rgba InLove(double x, double y) {
    Rgba c = Bubble(x, y, 0xFFD54F);
    c = Fill(c, std::min(Heart(x, y, 0.38, 0.36, 0.07), Heart(x, y, 0.62, 0.36, 0.07)), Hex(0xE53950));
    return Fill(c, Smile(x, y), Hex(INK));
}

Rgba Laughing(double x, double y) {
    Rgba c = Bubble(x, y, 0xFFCA28);
    c = Fill(c, ClosedEyes(x, y), Hex(INK));
    c = Fill(c, std::min(Circle(x, y, 0.27, 0.47, 0.04), Circle(x, y, 0.73, 0.47, 0.04)), Hex(0x4FC3F7));
    return Grin(c, x, y);
}

// A rounded rectangle `aspect` times as wide as high, with a darker lower edge (a pressable look).
Picture RoundedPanel(double aspect, double radius, uint32_t color, uint32_t edge) {
    // Captured by value, since the returned picture outlives the arguments. Multiplying x by
    // `aspect` measures both axes in units of the height, which keeps the corners round on wide
    // panels.
    return [=](double x, double y) {
        const double hw = aspect / 2;
        Rgba c = Fill({}, Box(x * aspect, y, hw, 0.5, hw, 0.5, radius), Hex(edge));
        // The face is 0.94 high and starts at the top, so 0.06 of the edge colour shows below it:
        // about 10 pixels on a button 170 high.
        return Fill(c, Box(x * aspect, y, hw, 0.47, hw, 0.47, radius), Hex(color));
    };
}

// A rounded outline `width` thick (in units of the height): the worn theme's card.
Picture Frame(double aspect, double radius, double width, uint32_t color) {
    return [=](double x, double y) {
        const double hw = aspect / 2;
        const double outer = Box(x * aspect, y, hw, 0.5, hw, 0.5, radius);
        // Keeps points inside the outline but no deeper than `width`; the middle stays
        // transparent. At 0.035 and a height of 300 the line is 10.5 pixels thick.
        return Fill({}, std::max(outer, -(outer + width)), Hex(color));
    };
}

// One row of 128-pixel cells.
bool WriteRow(const std::vector<Picture>& pictures, const std::filesystem::path& file) {
    constexpr int cell = 128;
    const int count = static_cast<int>(pictures.size());
    std::vector<uint8_t> atlas(static_cast<size_t>(cell * count * cell * 4));
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        // All the pictures share one buffer, and only the last call names the file, so the atlas
        // is saved once, when complete. Nine pictures give 1152 by 128 pixels. An empty list
        // writes nothing and still returns true.
        if (!Write(pictures[i], cell, cell, last ? file : std::filesystem::path(), i * cell, atlas,
                   cell * count, cell))
            return false;
    }
    return true;
}

}  // namespace

// Exit code 2 means wrong arguments and 1 a picture that could not be saved, after which nothing
// more is drawn.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_icons <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The icons in the order of UI/Icons.
    if (!WriteRow({Coin, Drop, Retry, Skip, Win, Lose, Video, Gear, Dot}, folder / "IconTexture.png"))
        return 1;
    // In the order of the moods (good, sick, angry, scare, happy), then the angry and happy extras.
    if (!WriteRow({Good, Sick, Angry, Scare, Happy, Fuming, Scowl, InLove, Laughing},
                  folder / "EmojiTexture.png"))
        return 1;
    // The aspect given to each picture has to match its width and height, or the corners are
    // stretched. Radii are fractions of the height: 0.3 of 170 is 51 pixels.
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
        {"Card", 250, 300, RoundedPanel(250.0 / 300, 0.1, 0xF2F6FA, 0xC9D6E3)},
        {"CardWorn", 250, 300, Frame(250.0 / 300, 0.1, 0.035, 0x43C463)},
        {"ShopPanel", 1000, 760, RoundedPanel(1000.0 / 760, 0.07, 0xFFFFFF, 0xD6E4F0)},
    };
    for (const auto& panel : panels) {
        if (!WriteSingle(panel.picture, panel.width, panel.height,
                         folder / (std::string(panel.name) + ".png")))
            return 1;
    }
    return 0;
}
