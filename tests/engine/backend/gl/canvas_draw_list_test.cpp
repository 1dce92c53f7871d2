// Canvas triangles grouped into draw runs.
#include <gtest/gtest.h>

#include "engine/backend/gl/canvas_draw_list.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Checks how coloured rects become vertices, indices and draw runs. Spaces are added first,
// because a rect names its space by the index AddSpace returned. A rect adds four vertices and six
// indices, and extends the last run only when texture, space and clip all match. Here six rects
// give five runs, since only the second matches the one before it; the last matches the first run
// but starts its own, which keeps the drawing order.
TEST(CanvasDrawListTest, NeighboursWithEqualTextureSpaceAndClipShareARun) {
    Texture a(1, 1), b(1, 1);
    CanvasDrawList list;
    int overlay = list.AddSpace(CanvasDrawList::PixelSpace(100, 100));
    int world = list.AddSpace(Mat4::Identity());
    const ClipRect clip{0, 0, 10, 10};
    list.AddRect({0, 0}, {1, 1}, Color::White(), CanvasTexture::Of(&a), overlay);
    list.AddRect({1, 0}, {2, 1}, Color::White(), CanvasTexture::Of(&a), overlay);  // merges
    list.AddRect({0, 0}, {1, 1}, Color::White(), CanvasTexture::Of(&b), overlay);
    list.AddRect({0, 0}, {1, 1}, Color::White(), CanvasTexture::Of(&b), world);
    list.AddRect({0, 0}, {1, 1}, Color::White(), CanvasTexture::Of(&b), world, {0, 0, 1, 1}, clip);
    list.AddRect({0, 0}, {1, 1}, Color::White(), CanvasTexture::Of(&a),
                 overlay);  // order kept: no merge back
    const auto& runs = list.Runs();
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].indexCount, 12u);
    EXPECT_EQ(runs[1].firstIndex, 12u);
    EXPECT_EQ(runs[2].space, world);
    EXPECT_EQ(runs[3].clip, clip);
    EXPECT_EQ(runs[4].texture, CanvasTexture::Of(&a));
    EXPECT_EQ(list.Vertices().size(), 24u);
    // Indices point at each rect's own vertices.
    EXPECT_EQ(list.Indices()[6], 4u);
}

TEST(CanvasDrawListTest, RectsCarryCornersUvAndColour) {
    CanvasDrawList list;
    int s = list.AddSpace(Mat4::Identity());
    list.AddRect({10, 20}, {30, 60}, {1, 0.5f, 0, 0.25f}, CanvasTexture::White(), s,
                 {0.1f, 0.2f, 0.3f, 0.4f});
    const auto& v = list.Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].position[0], 10);  // bottom-left
    EXPECT_FLOAT_EQ(v[0].position[1], 20);
    EXPECT_FLOAT_EQ(v[2].position[0], 30);  // top-right
    EXPECT_FLOAT_EQ(v[2].position[1], 60);
    EXPECT_FLOAT_EQ(v[2].uv[0], 0.3f);
    EXPECT_FLOAT_EQ(v[2].uv[1], 0.4f);
    // Colour channels are rounded to bytes: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 = 63.75
    // gives 64, where truncation would give 127 and 63.
    EXPECT_EQ(v[1].color[0], 255);
    EXPECT_EQ(v[1].color[1], 128);
    EXPECT_EQ(v[1].color[3], 64);
    // Clearing drops the spaces too, so s no longer names one.
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Spaces().empty());
}

}  // namespace
}  // namespace engine
