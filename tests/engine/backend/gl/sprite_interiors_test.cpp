// Finding where a sprite is of one colour: the largest rectangle around its centre, inside its
// area of the texture, found again when the pixels change.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/gl/sprite_interiors.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

const Color INSIDE{0.8f, 0.4f, 0.2f, 1};

// A dark picture with `inside` painted INSIDE, then the `holes` painted blue.
Texture Picture(int width, int height, TexelRect inside,
                std::initializer_list<std::pair<int, int>> holes = {}) {
    Texture t(width, height, Color{0.1f, 0.1f, 0.1f, 1});
    for (int y = inside.y; y < inside.y + inside.height; ++y)
        for (int x = inside.x; x < inside.x + inside.width; ++x) t.SetPixel(x, y, INSIDE);
    for (auto [x, y] : holes) t.SetPixel(x, y, {0, 0, 1, 1});
    return t;
}

TEST(SpriteInteriorsTest, FindsTheLargestOneColouredRectangleAroundTheCentre) {
    struct Case {
        const char* name;
        Texture texture;
        TexelRect area;
        TexelRect expected;
    };
    Case cases[] = {
        {"a panel with a border", Picture(40, 30, {4, 3, 30, 20}), {0, 0, 40, 30}, {4, 3, 30, 20}},
        // A texel off in a corner of the panel costs the row or the column it sits in, whichever
        // leaves more.
        {"a stray texel near a corner",
         Picture(40, 30, {4, 3, 30, 20}, {{5, 21}}),
         {0, 0, 40, 30},
         {6, 3, 28, 20}},
        {"a stray texel near the top",
         Picture(40, 30, {4, 3, 30, 20}, {{20, 21}}),
         {0, 0, 40, 30},
         {4, 3, 30, 18}},
        {"a stray texel at a side",
         Picture(40, 30, {4, 3, 30, 20}, {{32, 12}}),
         {0, 0, 40, 30},
         {4, 3, 28, 20}},
        // An atlas sprite: the colour goes on past its rectangle, the interior stops at it.
        {"a sprite of an atlas", Picture(64, 16, {0, 0, 64, 16}), {16, 4, 16, 8}, {16, 4, 16, 8}},
        {"a centre of its own", Picture(9, 9, {4, 4, 1, 1}), {0, 0, 9, 9}, {4, 4, 1, 1}},
        // An area reaching past the texture is cut to it.
        {"an area past the edge", Picture(8, 8, {0, 0, 8, 8}), {-4, -4, 16, 16}, {0, 0, 8, 8}},
    };
    SpriteInteriors interiors;
    for (const Case& c : cases) {
        EXPECT_EQ(interiors.Find(c.texture, c.area), c.expected) << c.name;
    }
}

TEST(SpriteInteriorsTest, KeptInteriorsFollowTheTexturesPixels) {
    Texture t = Picture(20, 20, {2, 2, 16, 16});
    SpriteInteriors interiors;
    EXPECT_EQ(interiors.Of(t, {0, 0, 20, 20}), (TexelRect{2, 2, 16, 16}));
    EXPECT_EQ(interiors.Of(t, {2, 2, 8, 8}), (TexelRect{2, 2, 8, 8}));
    t.SetPixel(10, 10, {0, 0, 1, 1});  // the centre is now alone
    EXPECT_EQ(interiors.Of(t, {0, 0, 20, 20}), (TexelRect{10, 10, 1, 1}));
}

// More sprites than are kept at once, asked for over and over as frames draw them: each answer is
// its own area's, however the kept ones are found and replaced.
TEST(SpriteInteriorsTest, ManyKeptInteriorsEachAnswerForTheirOwnArea) {
    Texture t = Picture(64, 64, {8, 8, 40, 40}, {{20, 20}, {30, 35}});
    SpriteInteriors interiors;
    std::vector<TexelRect> areas;
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 24; ++y) areas.push_back({x, y, 16 + x % 5, 16 + y % 7});
    for (int round = 0; round < 2; ++round) {
        for (const TexelRect& area : areas) {
            ASSERT_EQ(interiors.Of(t, area), interiors.Find(t, area))
                << "round " << round << ", area " << area.x << "," << area.y;
        }
        // A second texture of the same size with the same areas is told apart.
        Texture other = Picture(64, 64, {0, 0, 64, 64});
        EXPECT_EQ(interiors.Of(other, areas[3]), interiors.Find(other, areas[3]));
        EXPECT_EQ(interiors.Of(t, areas[3]), interiors.Find(t, areas[3]));
    }
}

}  // namespace
}  // namespace engine
