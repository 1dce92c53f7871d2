/*
 * Checks the triangles an image builds for its fill modes, and the texture coordinates and sizes
 * it takes from its sprite. Each test changes the one image made by the fixture, has it build a
 * mesh directly without running a frame, and measures the vertices. The image is centred on its
 * pivot, so at 200 x 200 it spans -100 to 100 on both axes, which the expected positions rely on.
 */
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "ui_test_fixture.h"

namespace engine::test {
namespace {

class ImageTest : public UiTest {
protected:
    ImageTest() { image = MakeImage("Image", MakeCanvas("Canvas")->GetTransform(), {200, 200}); }

    // Summed signed area of the mesh's triangles; negative if any runs clockwise.
    static float Area(const UiMesh& mesh, bool& allCounterClockwise) {
        // A clockwise triangle counts as negative and lowers the sum, so the flag is needed to
        // report it. An empty mesh gives 0 with the flag still true, which the "empty" case uses.
        float total = 0;
        allCounterClockwise = true;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Vec2 a = mesh.vertices[mesh.indices[i]].position;
            Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
            Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
            float area = 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
            // The margin lets triangles with no area pass despite rounding.
            if (area < -1e-4f) allCounterClockwise = false;
            total += area;
        }
        return total;
    }

    // The settings stay on the image after the call, so a later BuildMesh starts from them unless
    // they are changed.
    UiMesh Fill(FillMethod method, float amount, int origin, bool clockwise) {
        image->imageType = ImageType::Filled;
        image->fillMethod = method;
        image->fillAmount = amount;
        image->fillOrigin = origin;
        image->fillClockwise = clockwise;
        UiMesh mesh;
        image->BuildMesh(mesh);
        return mesh;
    }

    Image* image = nullptr;
};

TEST_F(ImageTest, FilledImagesCoverTheirFillAmount) {
    struct Case {
        const char* what;
        FillMethod method;
        Vec2 size;
        float amount;
        int origin;
        bool clockwise;
        float expectedFraction;
    };
    // Radial fills of a square sweep equal areas per eighth of a turn, so at those amounts the
    // covered fraction equals the amount.
    const Case cases[] = {
        {"horizontal quarter", FillMethod::Horizontal, {200, 200}, 0.25f, 0, true, 0.25f},
        {"vertical from the top", FillMethod::Vertical, {200, 100}, 0.6f, 1, true, 0.6f},
        {"radial 360 eighth", FillMethod::Radial360, {200, 200}, 0.125f, 0, true, 0.125f},
        {"radial 360 half", FillMethod::Radial360, {200, 200}, 0.5f, 2, false, 0.5f},
        {"radial 360 five eighths", FillMethod::Radial360, {200, 200}, 0.625f, 3, true, 0.625f},
        {"radial 360 seven eighths", FillMethod::Radial360, {200, 200}, 0.875f, 1, false, 0.875f},
        {"radial 180 quarter", FillMethod::Radial180, {200, 100}, 0.25f, 0, true, 0.25f},
        {"radial 180 three quarters", FillMethod::Radial180, {100, 200}, 0.75f, 1, false, 0.75f},
        {"radial 90 half", FillMethod::Radial90, {200, 200}, 0.5f, 2, true, 0.5f},
        {"empty", FillMethod::Radial360, {200, 200}, 0.0f, 0, true, 0.0f},
        {"full", FillMethod::Radial90, {200, 200}, 1.0f, 0, true, 1.0f},
    };
    for (const Case& c : cases) {
        image->GetRectTransform().sizeDelta = c.size;
        UiMesh mesh = Fill(c.method, c.amount, c.origin, c.clockwise);
        bool counterClockwise = false;
        float area = Area(mesh, counterClockwise);
        // Dividing by the rect's area makes all sizes comparable. For an eighth of a full turn on
        // 200 x 200, the fill is a triangle with two sides of 100: 5000 / 40000 = 0.125.
        EXPECT_NEAR(area / (c.size.x * c.size.y), c.expectedFraction, 1e-4f) << c.what;
        // The area alone could hide a flipped triangle balanced by an overlapping one.
        EXPECT_TRUE(counterClockwise) << c.what;
    }
}

TEST_F(ImageTest, FillsStartAtTheirOriginAndRunTheirWay) {
    auto allVertices = [](const UiMesh& mesh, auto&& test) {
        for (const UiVertex& v : mesh.vertices) {
            if (!test(v.position)) return false;
        }
        // An empty mesh would pass any test of its vertices, so it counts as a failure here.
        return !mesh.vertices.empty();
    };
    constexpr float E = 1e-3f;
    EXPECT_TRUE(allVertices(Fill(FillMethod::Radial360, 0.25f, 0, true), [](Vec2 p) {
        return p.x <= E && p.y <= E;
    })) << "from the bottom, clockwise: the bottom-left quarter";
    EXPECT_TRUE(allVertices(Fill(FillMethod::Radial360, 0.25f, 0, false), [](Vec2 p) {
        return p.x >= -E && p.y <= E;
    })) << "counter-clockwise: the bottom-right quarter";
    EXPECT_TRUE(allVertices(Fill(FillMethod::Radial90, 0.5f, 0, true), [](Vec2 p) { return p.y >= p.x - E; }))
        << "from the bottom-left corner, clockwise: the half above the diagonal";
    EXPECT_TRUE(allVertices(Fill(FillMethod::Horizontal, 0.3f, 1, true), [](Vec2 p) {
        // 30 % of 200 is 60, so the fill starts at 100 - 60 = 40.
        return p.x >= 40 - E;
    })) << "from the right: the right 30 %";
}

TEST_F(ImageTest, SpriteCoordinatesAspectAndNativeSize) {
    auto texture = std::make_shared<Texture>(256, 256);
    // The rect is x, y, width and height in pixels: u runs from 64 / 256 to 192 / 256, and v from
    // 128 / 256 to 192 / 256.
    image->sprite =
        std::make_shared<Sprite>(texture, Vec4{64, 128, 128, 64});  // 2:1, uv 0.25..0.75 x 0.5..0.75
    UiMesh mesh = Fill(FillMethod::Horizontal, 0.5f, 0, true);
    for (const UiVertex& v : mesh.vertices) {
        // A half fill has vertices at x = -100 and x = 0 only. The cut edge must take the u of the
        // sprite's middle, 0.5; a u of 0.75 there would squeeze the whole sprite into the filled
        // half.
        float expectedU = v.position.x < 0 - 1e-3f ? 0.25f : 0.5f;
        EXPECT_NEAR(v.uv.x, expectedU, 1e-5f) << "half the sprite's width";
        EXPECT_NEAR(v.uv.y, v.position.y < 0 ? 0.5f : 0.75f, 1e-5f);
    }

    image->imageType = ImageType::Simple;
    image->preserveAspect = true;
    // The mesh still holds the half fill, itself 20000 in area, so building has to replace the old
    // triangles; adding to them would double the sum.
    image->BuildMesh(mesh);
    bool ccw = false;
    EXPECT_NEAR(Area(mesh, ccw), 200 * 100, 1e-2f) << "fitted 2:1 inside 200 x 200";
    EXPECT_NEAR(mesh.vertices[0].position.y, -50, 1e-3f) << "centred by the pivot";

    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform().sizeDelta, (Vec2{128, 64}));
    // The sprite is changed in place, so SetNativeSize has to read it anew at each call. Twice the
    // pixels per unit halves the size, from 128 x 64 to 64 x 32.
    image->sprite->pixelsPerUnit = 200;
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform().sizeDelta, (Vec2{64, 32}));
}

}  // namespace
}  // namespace engine::test
