// The renderer drawing hand-made render lists into a small offscreen target, read back by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/backend/gl/canvas_covers.h"
#include "engine/backend/gl/canvas_draw_list.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/gl/sprite_interiors.h"
#include "engine/backend/gl/sprite_quad.h"
#include "engine/backend/gl/text_quads.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_list.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture.h"
#include "engine/text/font_asset.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "gl_test_context.h"

namespace engine {
namespace {

constexpr int SIZE = 64;

struct Rgb {
    int r, g, b;
};

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!testing::GlTestContext::MakeCurrent(why)) GTEST_SKIP() << "no offscreen GL context: " << why;
        renderer = GlRenderer::Create({0}, why);
        ASSERT_TRUE(renderer) << why;
    }

    // A camera at the origin looking along +z, 60 degrees, over the whole target.
    static RenderList View(CameraClearFlags flags = CameraClearFlags::SolidColor,
                           Color background = Color::Black()) {
        RenderList list;
        CameraView& v = list.camera;
        v.view = Mat4::Identity();
        v.projection = Mat4::Perspective(60, 1, 0.3f, 1000);
        v.viewProjection = v.projection * v.view;
        v.pixelRect = {0, 0, SIZE, SIZE};
        v.clearFlags = flags;
        v.backgroundColor = background;
        list.settings.ambientColor = {0.2f, 0.2f, 0.2f, 1};
        return list;
    }

    static void Light(RenderList& list, Vec3 direction, float intensity = 1) {
        LightData light;
        light.direction = direction;
        light.intensity = intensity;
        light.color = Color::White();
        list.lights.push_back(light);
    }

    static void Add(RenderList& list, const Mesh& mesh, const Material& material, const Mat4& world) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.world = world;
        item.queue = material.RenderQueue();
        (material.IsTransparent() ? list.transparent : list.opaque).push_back(item);
    }

    // `hideCovered`: the views leave out what the canvas covers.
    void Render(std::initializer_list<const RenderList*> views, const CanvasDrawList* canvas = nullptr,
                bool hideCovered = false) {
        std::string error;
        ASSERT_TRUE(renderer->BeginFrame(SIZE, SIZE, error)) << error;
        for (const RenderList* v : views) renderer->DrawView(*v, hideCovered ? canvas : nullptr);
        if (canvas) renderer->DrawCanvas(*canvas);
        renderer->EndFrame();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadLastFrame(w, h, pixels));
        ASSERT_EQ(w, SIZE);
        ASSERT_EQ(h, SIZE);
    }

    // x, y from the bottom-left.
    Rgb Pixel(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * SIZE + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    static void ExpectNear(Rgb actual, Color expected, int tolerance = 2) {
        auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        EXPECT_NEAR(actual.r, byte(expected.r), tolerance);
        EXPECT_NEAR(actual.g, byte(expected.g), tolerance);
        EXPECT_NEAR(actual.b, byte(expected.b), tolerance);
    }

    static Material Solid(const char* shader, Color color) {
        Material m(shader);
        m.SetColor(Material::COLOR, color);
        return m;
    }

    std::unique_ptr<GlRenderer> renderer;
    std::vector<uint8_t> pixels;
    std::shared_ptr<Mesh> quad = PrimitiveMesh::Create(PrimitiveType::Quad);
    std::shared_ptr<Mesh> box = PrimitiveMesh::Create(PrimitiveType::Box);
};

TEST_F(GlRendererTest, ClearFlagsFillOrKeepTheBackground) {
    RenderList solid = View(CameraClearFlags::SolidColor, {1, 0, 0, 1});
    Render({&solid});
    ExpectNear(Pixel(5, 5), {1, 0, 0});

    // A second camera that clears depth only draws over what the first left.
    RenderList over = View(CameraClearFlags::Depth);
    Material green = Solid("Unlit", {0, 1, 0, 1});
    Add(over, *quad, green, Mat4::Translation({0, 0, 2}));
    Render({&solid, &over});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), {0, 1, 0});
    ExpectNear(Pixel(1, 1), {1, 0, 0});

    RenderList sky = View(CameraClearFlags::Skybox);
    sky.settings.horizonColor = {0.9f, 0.8f, 0.7f, 1};
    sky.settings.skyColor = {0.1f, 0.2f, 0.9f, 1};
    Render({&sky});
    // Level view: rows below the middle look at or under the horizon, the top row well above it.
    Rgb horizon = Pixel(SIZE / 2, SIZE / 2 - 2);
    ExpectNear(horizon, sky.settings.horizonColor);
    Rgb top = Pixel(SIZE / 2, SIZE - 1);
    EXPECT_LT(top.r, horizon.r - 40);
    EXPECT_GT(top.b, horizon.b + 20);
}

TEST_F(GlRendererTest, LitSurfaceTakesAmbientPlusDirectionalLight) {
    Material m = Solid("Standard", {0.5f, 0.25f, 0.1f, 1});
    RenderList facing = View();
    Light(facing, {0, 0, 1});  // shines along +z, onto the quad's front
    Add(facing, *quad, m, Mat4::Translation({0, 0, 2}));
    Render({&facing});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), {0.5f * 1.2f, 0.25f * 1.2f, 0.1f * 1.2f});

    RenderList behind = View();
    Light(behind, {0, 0, -1});  // from behind the quad: ambient only
    Add(behind, *quad, m, Mat4::Translation({0, 0, 2}));
    Render({&behind});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), {0.5f * 0.2f, 0.25f * 0.2f, 0.1f * 0.2f});

    // A box seen corner-on under a light from the upper left shows faces of different brightness.
    RenderList boxView = View();
    Light(boxView, Vec3{1, -1, 1}.Normalized());
    Add(boxView, *box, m, Mat4::TRS({0, 0, 3}, Quat::Euler(0, 45, 0), Vec3::One()));
    Render({&boxView});
    Rgb left = Pixel(SIZE / 2 - 6, SIZE / 2);
    Rgb right = Pixel(SIZE / 2 + 6, SIZE / 2);
    EXPECT_NE(left.r, right.r);
    EXPECT_GT(left.r, 0);
    EXPECT_GT(right.r, 0);
}

// Normals follow the model's scale and are lit at unit length, however the model is stretched; a
// model flattened to no depth has no normal and takes the full light, as geometry without normals.
TEST_F(GlRendererTest, ScaledModelsAreLitAsTheirSurfaceFaces) {
    struct Case {
        const char* what;
        Vec3 scale;
        Vec3 light;
        float lit;  // ambient plus diffuse
    };
    Material m = Solid("Standard", {0.5f, 0.25f, 0.1f, 1});
    for (Case c : {Case{"stretched", {3, 0.5f, 1}, {0, 0, 1}, 1.2f},
                   Case{"stretched, lit from behind", {3, 0.5f, 1}, {0, 0, -1}, 0.2f},
                   Case{"shrunk", {0.2f, 0.2f, 0.2f}, {0, 0, 1}, 1.2f},
                   Case{"turned toward a light at 60 degrees", {1, 1, 1}, Vec3{0.866f, 0, 0.5f}, 0.7f},
                   Case{"flattened", {1, 1, 0}, {0, 0, -1}, 1.2f}}) {
        RenderList list = View();
        Light(list, c.light);
        Add(list, *quad, m, Mat4::TRS({0, 0, 2}, Quat::Identity(), c.scale));
        Render({&list});
        SCOPED_TRACE(c.what);
        ExpectNear(Pixel(SIZE / 2, SIZE / 2), {0.5f * c.lit, 0.25f * c.lit, 0.1f * c.lit});
    }
}

// Each shader's property table says which uniform a property feeds: the toon bands, and a shader
// registered at run time whose colour reaches the emission uniform with no backend change.
TEST_F(GlRendererTest, ShaderPropertiesReachTheUniformsTheirTablesName) {
    ShaderProperty glow;
    glow.name = "_Glow";
    glow.type = ShaderPropertyType::Color;
    glow.uniform = "uEmission";
    ShaderInfo glowing;
    glowing.name = "TestGlow";
    glowing.lit = true;
    glowing.properties = {glow};
    ShaderLibrary::Register(glowing);
    // Built after the shader was added, so it compiles the new shader's programs too.
    std::string error;
    renderer = GlRenderer::Create({0}, error);
    ASSERT_TRUE(renderer) << error;

    Material toon = Solid("Toon", Color::White());
    toon.SetColor("_SColor", {0.2f, 0.4f, 0.6f, 1});
    Material glowingBlack = Solid("TestGlow", Color::Black());
    glowingBlack.SetColor("_Glow", {0, 0.5f, 0, 1});
    struct Case {
        const char* name;
        const Material* material;
        Vec3 lightDirection;
        Color expected;
    };
    const Case cases[] = {
        // Light 0.5 plus ambient 0.2 on the lit band; the shade colour times that on the dark one.
        {"toon lit", &toon, {0, 0, 1}, {0.7f, 0.7f, 0.7f}},
        {"toon shade", &toon, {0, 0, -1}, {0.14f, 0.28f, 0.42f}},
        {"registered shader", &glowingBlack, {0, 0, -1}, {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderList list = View();
        Light(list, c.lightDirection, 0.5f);
        Add(list, *quad, *c.material, Mat4::Translation({0, 0, 2}));
        Render({&list});
        ExpectNear(Pixel(SIZE / 2, SIZE / 2), c.expected);
    }
}

TEST_F(GlRendererTest, BackFacesAreCulledUnlessDoubleSided) {
    Material m = Solid("Standard", {1, 1, 1, 1});
    RenderList list = View(CameraClearFlags::SolidColor, {0, 0, 1, 1});
    // Turned round, the quad shows its back to the camera.
    Add(list, *quad, m, Mat4::TRS({0, 0, 2}, Quat::Euler(0, 180, 0), Vec3::One()));
    Render({&list});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), {0, 0, 1});
    m.SetDoubleSided(true);
    Render({&list});
    EXPECT_GT(Pixel(SIZE / 2, SIZE / 2).r, 30);
}

TEST_F(GlRendererTest, TexturesRepeatByTheirScale) {
    auto checker = std::make_shared<Texture>(2, 2, Color::White());
    checker->SetPixel(0, 0, Color::Black());
    checker->SetPixel(1, 1, Color::Black());
    checker->filterMode = FilterMode::Point;
    Material m("Unlit");
    m.SetTexture(Material::MAIN_TEXTURE, checker);
    m.SetTextureScale(Material::MAIN_TEXTURE, {2, 2});
    RenderList list = View();
    // Scaled to fill the view exactly: tan(30°) * 2 * 2 across.
    float span = 2.0f * 2.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    Add(list, *quad, m, Mat4::TRS({0, 0, 2}, Quat::Identity(), {span, span, 1}));
    Render({&list});
    // Four cells across: 16 pixels each, starting black at the bottom-left.
    EXPECT_LT(Pixel(8, 8).r, 10);
    EXPECT_GT(Pixel(24, 8).r, 245);
    EXPECT_LT(Pixel(40, 8).r, 10);
    EXPECT_GT(Pixel(8, 24).r, 245);
    EXPECT_LT(Pixel(24, 24).r, 10);
}

// Materials without a main texture draw with a program that samples none; the same material
// drawn later with a texture of its own, or with a draw's texture (a sprite's), shows the texture.
TEST_F(GlRendererTest, MainTextureComesAndGoesBetweenFrames) {
    auto green = std::make_shared<Texture>(1, 1, Color{0, 1, 0, 1});
    auto blue = std::make_shared<Texture>(1, 1, Color{0, 0, 1, 1});
    struct Case {
        const char* what;
        std::shared_ptr<Texture> own;
        const Texture* drawn;
        Color expected;
    };
    const Case cases[] = {
        {"none", nullptr, nullptr, {0.5f, 0.5f, 0.5f, 1}},
        {"its own", green, nullptr, {0, 0.5f, 0, 1}},
        {"the draw's over its own", green, blue.get(), {0, 0, 0.5f, 1}},
        {"the draw's alone", nullptr, blue.get(), {0, 0, 0.5f, 1}},
        {"none again", nullptr, nullptr, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const char* shader : {"Unlit", "Sprite", "Particles"}) {
        Material m = Solid(shader, {0.5f, 0.5f, 0.5f, 1});
        m.SetBlend(BlendMode::Alpha);
        for (const Case& c : cases) {
            m.SetTexture(Material::MAIN_TEXTURE, c.own);
            RenderList list = View();
            Add(list, *quad, m, Mat4::TRS({0, 0, 2}, Quat::Identity(), {4, 4, 1}));
            (m.IsTransparent() ? list.transparent : list.opaque).back().mainTexture = c.drawn;
            Render({&list});
            SCOPED_TRACE(std::string(shader) + ": " + c.what);
            // Blended over black: particles without any texture are soft discs, whole at the centre.
            ExpectNear(Pixel(SIZE / 2, SIZE / 2), c.expected);
        }
    }
}

TEST_F(GlRendererTest, DropletsAreDiscsFadingToTheRimLitAtASpotUpAndLeft) {
    // The drop a particle of DROPLET_SHAPE shows at texture coordinate `uv`, over black.
    auto expected = [](Vec2 uv) {
        float rim = std::max(1.0f - Vec2::Distance(uv, {0.5f, 0.5f}) * 2, 0.0f);
        float alpha = std::min(1.2f * std::pow(rim, 0.8f), 1.0f);
        float spot = std::max(1.0f - Vec2::Distance(uv, {0.35f, 0.65f}) * 4.55f, 0.0f);
        return Color{(0.35f + 0.65f * spot) * alpha, (0.72f + 0.28f * spot) * alpha, alpha, 1};
    };
    auto red = std::make_shared<Texture>(1, 1, Color{1, 0, 0, 1});
    for (bool textured : {false, true}) {
        SCOPED_TRACE(textured ? "over a texture, which it does not sample" : "untextured");
        Material m("Particles");
        m.SetBlend(BlendMode::Alpha);
        m.EnableKeyword("DROPLET_SHAPE");
        if (textured) m.SetTexture(Material::MAIN_TEXTURE, red);
        RenderList list = View();
        // Exactly over the target: its pixel (x, y) shows the drop at ((x, y) + 0.5) / SIZE.
        const float cover = 4 * std::tan(30.0f * 3.14159265f / 180);
        Add(list, *quad, m, Mat4::TRS({0, 0, 2}, Quat::Identity(), {cover, cover, 1}));
        Render({&list});
        // The centre, the light spot and the point opposite it, halfway out, near the rim, outside.
        for (Vec2 at : {Vec2{32, 32}, Vec2{22, 41}, Vec2{41, 22}, Vec2{48, 32}, Vec2{32, 61}, Vec2{3, 3}}) {
            SCOPED_TRACE(::testing::Message() << "pixel " << at.x << ", " << at.y);
            int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
            ExpectNear(Pixel(x, y), expected({(at.x + 0.5f) / SIZE, (at.y + 0.5f) / SIZE}), 4);
        }
        // Brighter where it catches the light than opposite.
        EXPECT_GT(Pixel(22, 41).r, Pixel(41, 22).r + 40);
    }
}

TEST_F(GlRendererTest, TransparentDrawsBlendInListOrder) {
    Material red = Solid("Unlit", {1, 0, 0, 0.5f});
    red.SetBlend(BlendMode::Alpha);
    Material blue = Solid("Unlit", {0, 0, 1, 0.5f});
    blue.SetBlend(BlendMode::Alpha);
    RenderList list = View(CameraClearFlags::SolidColor, Color::Black());
    // Back to front: the far red first, the near blue over it.
    Add(list, *quad, red, Mat4::Translation({0, 0, 3}));
    Add(list, *quad, blue, Mat4::Translation({0, 0, 2}));
    Render({&list});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), {0.25f, 0, 0.5f}, 3);
}

TEST_F(GlRendererTest, DissolveRemovesWhereTheNoiseIsBelowTheAmount) {
    // Noise dark on the left half, bright on the right.
    auto noise = std::make_shared<Texture>(2, 1, Color::White());
    noise->SetPixel(0, 0, {0.25f, 0.25f, 0.25f, 1});
    noise->SetPixel(1, 0, {0.75f, 0.75f, 0.75f, 1});
    noise->filterMode = FilterMode::Point;
    Material m = Solid("Unlit", Color::White());
    m.SetShaderName("Standard");
    m.SetColor("_EmissionColor", Color::White());  // full white whatever the light
    m.EnableKeyword("ENABLE_DISSOLVE");
    m.SetTexture("_DissolveTex", noise);
    m.SetFloat("_DissolveEdgeWidth", 0);
    RenderList list = View(CameraClearFlags::SolidColor, Color::Black());
    float span = 2.0f * 2.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    Add(list, *quad, m, Mat4::TRS({0, 0, 2}, Quat::Identity(), {span, span, 1}));
    struct Case {
        float amount;
        bool left, right;
    };
    for (Case c : {Case{0.0f, true, true}, Case{0.5f, false, true}, Case{1.0f, false, false}}) {
        m.SetFloat("_Amount", c.amount);
        Render({&list});
        EXPECT_EQ(Pixel(16, 32).r > 128, c.left) << "amount " << c.amount;
        EXPECT_EQ(Pixel(48, 32).r > 128, c.right) << "amount " << c.amount;
    }
}

TEST_F(GlRendererTest, FogTurnsDistantSurfacesToTheHorizonColour) {
    Material m = Solid("Unlit", {1, 0, 0, 1});
    RenderList list = View();
    list.settings.horizonColor = {0.5f, 0.6f, 0.7f, 1};
    Add(list, *quad, m, Mat4::Translation({0, 0, 2}));
    Render({&list});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), {1, 0, 0});
    list.opaque.clear();
    Add(list, *quad, m, Mat4::TRS({0, 0, 600}, Quat::Identity(), {300, 300, 1}));
    Render({&list});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), list.settings.horizonColor);
    // The range is the scene's: brought near, it hides what stood clear before.
    list.opaque.clear();
    Add(list, *quad, m, Mat4::TRS({0, 0, 40}, Quat::Identity(), {30, 30, 1}));
    Render({&list});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), {1, 0, 0});
    list.settings.fogStart = 5;
    list.settings.fogEnd = 20;
    Render({&list});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), list.settings.horizonColor);
}

TEST_F(GlRendererTest, PointMeshesDrawRoundWorldSizedPoints) {
    Mesh points;
    points.SetVertices({{0, 0, 0}});
    points.SetIndices({0}, MeshTopology::Points);
    Material m = Solid("Unlit", {0, 1, 0, 1});
    m.SetFloat("_PointSize", 1.0f);
    RenderList list = View();
    Add(list, points, m, Mat4::Translation({0, 0, 2}));
    Render({&list});
    ExpectNear(Pixel(SIZE / 2, SIZE / 2), {0, 1, 0});
    // One unit at two units' distance covers about 28 pixels; its square's corners stay empty.
    ExpectNear(Pixel(SIZE / 2 + 12, SIZE / 2 + 12), Color::Black());
    ExpectNear(Pixel(SIZE / 2 + 12, SIZE / 2), {0, 1, 0});
}

// One grass point two units away, its tuft two units high: the tuft's square fills most of the view.
class GrassTuftTest : public GlRendererTest {
protected:
    void SetUp() override {
        GlRendererTest::SetUp();
        if (IsSkipped()) return;
        point.SetVertices({{0, -1, 0}});
        point.SetNormals({{0, 1, 0}});
        point.SetIndices({0}, MeshTopology::Points);
        grass.SetColor(Material::COLOR, {0.3f, 0.7f, 0.25f, 1});
        grass.SetFloat("_TuftSize", 2);
    }

    // Draws the tuft at `time` and returns the grass pixels of the row at `height` (0 the tuft's
    // foot, 1 its top): their count, x centroid and brightest green.
    struct Row {
        int count = 0;
        int runs = 0;
        float centroid = 0;
        int brightest = 0;
    };
    Row Draw(float time, float height) {
        RenderList list = View();
        Light(list, {0, -1, 0});
        list.time = time;
        Add(list, point, grass, Mat4::Translation({0, 0, 2}));
        Render({&list});
        return RowAt(height);
    }
    Row RowAt(float height) const {
        const int y = static_cast<int>(std::lround(SIZE / 2 + (height - 0.5f) * SQUARE));
        Row row;
        bool inside = false;
        for (int x = 0; x < SIZE; ++x) {
            const Rgb p = Pixel(x, y);
            const bool lit = p.g > 0;
            if (lit && !inside) ++row.runs;
            inside = lit;
            if (!lit) continue;
            ++row.count;
            row.centroid += static_cast<float>(x);
            row.brightest = std::max(row.brightest, p.g);
        }
        if (row.count > 0) row.centroid /= static_cast<float>(row.count);
        return row;
    }

    // The tuft's square in pixels: two units at two units' distance under a 60-degree view.
    static constexpr float SQUARE = SIZE * 0.866f;
    Mesh point;
    Material grass{"Grass"};
};

TEST_F(GrassTuftTest, EachPointStandsAsFiveTaperingBladesDarkerAtTheRoots) {
    grass.SetFloat("_WindStrength", 0);
    const Row foot = Draw(0, 0.04f);
    const Row middle = RowAt(0.5f);
    const Row top = RowAt(0.99f);
    // The bases overlap into one band about half the square wide; higher up the blades part.
    EXPECT_EQ(foot.runs, 1);
    EXPECT_NEAR(foot.count, 0.5f * SQUARE, 3);
    EXPECT_NEAR(foot.centroid, SIZE / 2 - 0.5f, 1);
    EXPECT_EQ(middle.runs, 5);
    EXPECT_LT(middle.count, foot.count * 0.7f);
    EXPECT_EQ(top.count, 0) << "no blade reaches the square's top";
    EXPECT_LT(foot.brightest + 20, middle.brightest) << "darker at the roots";
    ExpectNear(Pixel(2, 2), Color::Black());
    ExpectNear(Pixel(SIZE - 3, SIZE / 2), Color::Black());
}

TEST_F(GrassTuftTest, TheWindLeansTheTipsWhileTheBasesStay) {
    grass.SetFloat("_WindStrength", 0.2f);
    grass.SetFloat("_WindSpeed", 1);
    // Half a period apart the lean is reversed, a quarter apart it is the other component: at
    // least one pair of these differs by most of the lean.
    const float pi = 3.14159265f;
    std::vector<Row> feet, tips;
    for (float time : {0.0f, pi / 2, pi}) {
        feet.push_back(Draw(time, 0.02f));
        tips.push_back(RowAt(0.55f));
    }
    const float reversed = std::abs(tips[0].centroid - tips[2].centroid);
    const float quarter = 2 * std::abs(tips[1].centroid - (tips[0].centroid + tips[2].centroid) / 2);
    EXPECT_GT(std::max(reversed, quarter), 6.0f);
    // A pixel at an edge may come or go as the blades above the foot lean.
    for (const Row& foot : feet) EXPECT_NEAR(foot.centroid, feet[0].centroid, 1.0f);
}

// A meadow behind the camera, one just below the view whose tufts reach up into it, and one in
// front: the slice behind is left out, the others draw the same pixels as a mesh of them alone.
TEST_F(GrassTuftTest, TuftsNoViewCanSeeAreLeftOutInSlicesAndTheOthersDrawAsBefore) {
    grass.SetFloat("_TuftSize", 0.3f);
    grass.SetFloat("_WindStrength", 0);
    struct Field {
        float x, y, z0, z1;
    };
    const Field behind{1, -0.5f, -50, -30}, below{1, -0.75f, -19, 1.2f}, ahead{3, -1, 12, 40};
    auto meadow = [](std::initializer_list<Field> fields) {
        std::vector<Vec3> positions, normals;
        std::vector<uint32_t> points;
        for (const Field& f : fields) {
            for (int i = 0; i < 512; ++i) {
                const float u = static_cast<float>((i * 37) % 512) / 511.0f,
                            v = static_cast<float>(i) / 511.0f;
                points.push_back(static_cast<uint32_t>(positions.size()));
                positions.push_back({f.x * (2 * u - 1), f.y, f.z0 + (f.z1 - f.z0) * v});
                normals.push_back({0, 1, 0});
            }
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetIndices(points, MeshTopology::Points);
        return mesh;
    };
    auto draw = [&](const Mesh& mesh) {
        RenderList list = View();
        Light(list, {0, -1, 0});
        Add(list, mesh, grass, Mat4::Identity());
        Render({&list});
        return renderer->LastFrameStats().triangles;
    };
    EXPECT_EQ(draw(*meadow({below, ahead})), 2u * 512 * 5);
    const std::vector<uint8_t> expected = pixels;
    EXPECT_EQ(draw(*meadow({behind, below, ahead})), 2u * 512 * 5);
    EXPECT_EQ(pixels, expected);
    int reachingUp = 0;
    for (int x = 0; x < SIZE; ++x) reachingUp += Pixel(x, 0).g > 0;
    EXPECT_GT(reachingUp, 0) << "the tufts standing below the view reach into it";
}

TEST(GlRendererSettingsTest, SoftwareRenderersFlushEarlyAndDrawWithoutMultisampling) {
    struct Case {
        const char* name;
        bool software;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Google SwiftShader", true}, Case{"Mesa Intel(R) UHD Graphics 620", false},
                          Case{"Adreno (TM) 640", false}}) {
        EXPECT_EQ(DefaultSamplesFor(c.name), c.software ? 0 : 4) << c.name;
        EXPECT_EQ(DefaultFlushTrianglesFor(c.name) != GlRendererSettings::NEVER_FLUSH, c.software) << c.name;
    }
}

TEST_F(GlRendererTest, ChangedMeshesAreUploadedAgainAndOnlyThen) {
    Mesh mesh = *quad;  // blend shapes reach the renderer as a mesh whose vertices change
    Material m = Solid("Unlit", {1, 1, 1, 1});
    RenderList list = View();
    Add(list, mesh, m, Mat4::Translation({0, 0, 2}));
    Render({&list});
    EXPECT_EQ(renderer->LastFrameStats().uploads, 1u);
    ExpectNear(Pixel(12, SIZE / 2), Color::Black());
    Render({&list});
    EXPECT_EQ(renderer->LastFrameStats().uploads, 0u);
    std::vector<Vec3> moved = mesh.Vertices();
    for (Vec3& v : moved) v.x -= 0.6f;
    ASSERT_TRUE(mesh.SetVertices(moved));
    Render({&list});
    EXPECT_EQ(renderer->LastFrameStats().uploads, 1u);
    ExpectNear(Pixel(12, SIZE / 2), {1, 1, 1});
}

TEST_F(GlRendererTest, EqualDrawsBecomeOneInstancedCall) {
    Material m = Solid("Standard", {1, 1, 1, 1});
    std::vector<Material> tinted(3, m);
    for (size_t i = 0; i < tinted.size(); ++i)
        tinted[i].SetColor(Material::COLOR, {0.2f * static_cast<float>(i + 1), 0, 0, 1});
    RenderList list = View(CameraClearFlags::SolidColor);
    Light(list, {0, 0, 1});
    for (int i = 0; i < 30; ++i) {
        const Material& mat = tinted[static_cast<size_t>(i) % tinted.size()];
        Add(list, *box, mat,
            Mat4::TRS({static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2, 8}, Quat::Identity(),
                      {0.5f, 0.5f, 0.5f}));
    }
    Render({&list});
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer->LastFrameStats().instances, 30u);
    EXPECT_EQ(renderer->LastFrameStats().triangles, 30u * box->TriangleCount());
}

TEST_F(GlRendererTest, CanvasDrawsOverTheViewWithTexturesGlyphPagesAndClips) {
    RenderList list = View(CameraClearFlags::SolidColor, Color::Black());
    CanvasDrawList canvas;
    int space = canvas.AddSpace(CanvasDrawList::PixelSpace(SIZE, SIZE));
    canvas.AddRect({0, 0}, {32, 64}, {1, 0, 0, 1}, CanvasTexture::White(), space);
    // Half-transparent white over the right half.
    canvas.AddRect({32, 0}, {64, 64}, {1, 1, 1, 0.5f}, CanvasTexture::White(), space);
    Render({&list}, &canvas);
    ExpectNear(Pixel(10, 10), {1, 0, 0});
    ExpectNear(Pixel(50, 10), {0.5f, 0.5f, 0.5f});

    // Only the clipped part of a rect shows.
    CanvasDrawList clipped;
    int s = clipped.AddSpace(CanvasDrawList::PixelSpace(SIZE, SIZE));
    clipped.AddRect({0, 0}, {64, 64}, {0, 1, 0, 1}, CanvasTexture::White(), s, {0, 0, 1, 1},
                    ClipRect{0, 0, 16, 16});
    Render({&list}, &clipped);
    ExpectNear(Pixel(8, 8), {0, 1, 0});
    ExpectNear(Pixel(30, 30), Color::Black());
}

// A sprite of one colour inside, with a frame of noise around it that a filtered lookup straying
// over the interior's edge would pick up.
std::shared_ptr<Texture> FramedSprite(int size, int border, Color inside) {
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool in = x >= border && y >= border && x < size - border && y < size - border;
            auto noise = static_cast<float>((x * 73 + y * 151) % 97) / 96.0f;
            t->SetPixel(x, y, in ? inside : Color{noise, 1 - noise, 0.5f, 0.3f + 0.7f * noise});
        }
    }
    return t;
}

// The middle's colour is the texel times the quad's, rounded once: a step apart at most.
TEST_F(GlRendererTest, SpriteInteriorsDrawInPlainColourWithTheSamePixels) {
    struct Case {
        const char* name;
        int textureSize, border;
        Color inside;
        float side, degrees;  // the quad's size in pixels and its turn about the target's centre
        bool middleDrawn;
    };
    const Color orange{0.9f, 0.5f, 0.1f, 1};
    const Case cases[] = {
        {"shrunk", 96, 16, orange, 60, 0, true},
        {"shrunk four times", 256, 32, orange, 60, 0, true},
        {"enlarged", 40, 4, orange, 60, 0, true},
        {"turned", 64, 4, orange, 44, 30, true},
        {"a frame with a hole", 96, 16, {1, 1, 1, 0}, 60, 0, false},
    };
    RenderList view = View(CameraClearFlags::SolidColor, {0.2f, 0.4f, 0.6f, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Texture> texture = FramedSprite(c.textureSize, c.border, c.inside);
        const float half = c.side / 2, turn = c.degrees * DEG_TO_RAD;
        const Vec2 offsets[4] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
        const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        CanvasVertex corners[4];
        for (int i = 0; i < 4; ++i) {
            Vec2 o = offsets[i];
            corners[i] = {{SIZE / 2.0f + o.x * std::cos(turn) - o.y * std::sin(turn),
                           SIZE / 2.0f + o.x * std::sin(turn) + o.y * std::cos(turn), 0},
                          {uvs[i][0], uvs[i][1]},
                          {200, 230, 255, 204}};
        }
        CanvasDrawList plain;
        plain.AddQuad(corners, CanvasTexture::Of(texture.get()),
                      plain.AddSpace(CanvasDrawList::PixelSpace(SIZE, SIZE)));
        Render({&view}, &plain);
        const std::vector<uint8_t> expected = pixels;

        CanvasDrawList split;
        SpriteInteriors interiors;
        AddSpriteQuad(corners, *texture, interiors, split.AddSpace(CanvasDrawList::PixelSpace(SIZE, SIZE)),
                      {}, split);
        ASSERT_EQ(split.Runs().size(), c.middleDrawn ? 2u : 1u);
        EXPECT_EQ(split.Runs().back().texture == CanvasTexture::White(), c.middleDrawn);
        EXPECT_EQ(split.Runs()[0].indexCount, 48u);  // the eight patches of the frame
        Render({&view}, &split);
        int differing = 0;
        for (size_t i = 0; i < pixels.size(); ++i) differing += std::abs(pixels[i] - expected[i]) > 1;
        EXPECT_EQ(differing, 0);
    }
}

// A see-through backdrop and a panel with an opaque inside over a lit scene: the backdrop drawn as
// a ring around the inside and the views kept out of it give the same pixels as drawing it all.
TEST_F(GlRendererTest, WhatAnOpaquePanelCoversIsNeitherBlendedUnderItNorShadedWithTheSamePixels) {
    struct Case {
        const char* name;
        float side, degrees, backdropSide;  // in pixels, the panel turned about the target's centre
        bool cut;
    };
    const Case cases[] = {
        {"upright", 48, 0, 64, true},
        {"turned", 40, 30, 64, true},
        {"past the backdrop's edge", 48, 0, 16, false},
    };
    Material lit = Solid("Standard", {0.3f, 0.8f, 0.4f, 1});
    Material glass = Solid("Unlit", {1, 0.2f, 0.1f, 0.5f});
    glass.SetBlend(BlendMode::Alpha);
    RenderList view = View(CameraClearFlags::SolidColor, {0.2f, 0.4f, 0.6f, 1});
    Light(view, {0.3f, -0.5f, 1});
    Add(view, *box, lit, Mat4::TRS({0.3f, 0, 3}, Quat::Euler(20, 30, 0), {1.5f, 1.5f, 1.5f}));
    Add(view, *quad, glass, Mat4::TRS({-0.4f, 0.2f, 2.5f}, Quat::Identity(), {1.2f, 1.2f, 1}));
    std::shared_ptr<Texture> texture = FramedSprite(96, 16, {0.9f, 0.9f, 0.95f, 1});
    const CanvasVertex cornerOrder[4] = {
        {{0, 0, 0}, {0, 0}, {}}, {{0, 1, 0}, {0, 1}, {}}, {{1, 1, 0}, {1, 1}, {}}, {{1, 0, 0}, {1, 0}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float turn = c.degrees * DEG_TO_RAD;
        CanvasVertex panel[4], backdrop[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 o{(cornerOrder[i].position[0] - 0.5f) * c.side,
                         (cornerOrder[i].position[1] - 0.5f) * c.side};
            panel[i] = {{SIZE / 2.0f + o.x * std::cos(turn) - o.y * std::sin(turn),
                         SIZE / 2.0f + o.x * std::sin(turn) + o.y * std::cos(turn), 0},
                        {cornerOrder[i].uv[0], cornerOrder[i].uv[1]},
                        {255, 255, 255, 255}};
            backdrop[i] = {{SIZE / 2.0f + (cornerOrder[i].position[0] - 0.5f) * c.backdropSide,
                            SIZE / 2.0f + (cornerOrder[i].position[1] - 0.5f) * c.backdropSide, 0},
                           {cornerOrder[i].uv[0], cornerOrder[i].uv[1]},
                           {10, 26, 51, 64}};
        }
        SpriteInteriors interiors;
        CanvasDrawList whole;
        int space = whole.AddSpace(CanvasDrawList::PixelSpace(SIZE, SIZE));
        whole.AddQuad(backdrop, CanvasTexture::White(), space);
        AddSpriteQuad(panel, *texture, interiors, space, {}, whole);
        Render({&view}, &whole);
        const std::vector<uint8_t> expected = pixels;

        CanvasVertex middle[4];
        ASSERT_TRUE(OpaqueSpriteMiddle(panel, *texture, interiors, middle));
        CanvasDrawList cut;
        space = cut.AddSpace(CanvasDrawList::PixelSpace(SIZE, SIZE));
        // What the views hide shows the clear colour, not the scene.
        cut.AddCovered(middle);
        Render({&view}, &cut, true);
        ExpectNear(Pixel(SIZE / 2, SIZE / 2), {0.2f, 0.4f, 0.6f});
        CanvasCovers covers;
        covers.Add(1, middle);
        EXPECT_EQ(covers.AddAroundCover(0, backdrop, CanvasTexture::White(), space, {}, cut), c.cut);
        if (!c.cut) cut.AddQuad(backdrop, CanvasTexture::White(), space);
        AddSpriteQuad(panel, *texture, interiors, space, {}, cut);
        Render({&view}, &cut, true);
        int differing = 0;
        for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != expected[i];
        EXPECT_EQ(differing, 0);
    }
    // A cover drawn before the quad hides nothing of it.
    CanvasCovers covers;
    const CanvasVertex inside[4] = {{{16, 16, 0}, {0, 0}, {}},
                                    {{16, 48, 0}, {0, 1}, {}},
                                    {{48, 48, 0}, {1, 1}, {}},
                                    {{48, 16, 0}, {1, 0}, {}}};
    const CanvasVertex backdrop[4] = {{{0, 0, 0}, {0, 0}, {}},
                                      {{0, 64, 0}, {0, 1}, {}},
                                      {{64, 64, 0}, {1, 1}, {}},
                                      {{64, 0, 0}, {1, 0}, {}}};
    covers.Add(0, inside);
    CanvasDrawList out;
    EXPECT_FALSE(covers.AddAroundCover(0, backdrop, CanvasTexture::White(), 0, {}, out));
    EXPECT_TRUE(out.Empty());
}

TEST_F(GlRendererTest, GlyphCoverageDrawsInTheVertexColour) {
    auto font = FontAsset::Create(std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) /
                                  "resources/Fonts/DejaVuSans.ttf");
    TextLayoutSettings settings;
    settings.fontSize = 48;
    TextLayout layout = LayoutText("I", *font, settings);
    GlyphAtlas atlas(128, 1);
    CanvasDrawList canvas;
    TextQuadStyle style;
    style.pixelSize = 48;
    style.color = {1, 1, 0, 1};
    style.space = canvas.AddSpace(CanvasDrawList::PixelSpace(SIZE, SIZE));
    // Layout y runs down from the top of the target.
    style.layoutToSpace = Mat4::Translation({8, SIZE - 4, 0}) * Mat4::Scale({1, -1, 1});
    ASSERT_EQ(AppendTextQuads(layout, atlas, style, canvas), 1u);
    RenderList list = View(CameraClearFlags::SolidColor, Color::Black());
    Render({&list}, &canvas);
    // The stem of the I: about 7 px wide from x = 8 + its bearing, over most of the height.
    const AtlasGlyph* glyph = atlas.Find(*font->Face(), layout.glyphs[0].glyph, 48);
    ASSERT_NE(glyph, nullptr);
    int stemX = 8 + glyph->left + glyph->width / 2;
    int stemY = SIZE - 4 - static_cast<int>(layout.glyphs[0].y) + glyph->top / 2;
    ExpectNear(Pixel(stemX, stemY), {1, 1, 0});
    ExpectNear(Pixel(stemX + glyph->width + 3, stemY), Color::Black());
}

}  // namespace
}  // namespace engine
