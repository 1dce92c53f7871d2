// The running UI turned into canvas triangles: placement in pixels, colours and group alpha,
// masks as clips, labels through the atlas, camera canvases in their camera's space.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/gl/canvas_builder.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_list.h"
#include "engine/render/sprite.h"
#include "engine/text/text_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

EngineConfig Config() {
    EngineConfig config;
    config.assetsDir = DRIZZLE_ASSETS_DIR;
    config.extraResourcesDirs = {std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"};
    return config;
}

class CanvasBuilderTest : public ::testing::Test {
protected:
    CanvasBuilderTest() : engine(Config()) {
        RegisterTextTypes();  // the labels' default font is a data asset
        Screen::SetSize(540, 960);
        scene = SceneManager::Get().CreateScene("ui");
        root = SceneObject::Create("UI", scene);
        canvas = root->AddComponent<Canvas>();
    }
    ~CanvasBuilderTest() override { Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT); }

    // An element of `size` canvas units with its bottom-left corner at `corner` of its parent's.
    SceneObject* Element(const char* name, Transform& parent, Vec2 corner, Vec2 size) {
        SceneObject* o = SceneObject::Create(name, &parent);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = corner;
        rect->sizeDelta = size;
        return o;
    }

    const CanvasDrawList& Build() {
        engine.RunFrame(1.0f / 60.0f);
        list.Clear();
        builder.Build(UiSystem::Get().DrawOrder(), Screen::Width(), Screen::Height(), list);
        return list;
    }

    Engine engine;
    Scene* scene = nullptr;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
    CanvasBuilder builder;
    CanvasDrawList list;
};

TEST_F(CanvasBuilderTest, OverlayImagesLandOnTheirPixelsInTheirColour) {
    // The 1080 x 1920 reference on a 540 x 960 screen: half a pixel per canvas unit.
    Element("Box", root->GetTransform(), {100, 200}, {300, 100})->AddComponent<Image>()->color = {1, 0, 0, 1};
    const CanvasDrawList& out = Build();
    ASSERT_EQ(out.Runs().size(), 1u);
    EXPECT_FALSE(out.Spaces()[static_cast<size_t>(out.Runs()[0].space)].depthTested);
    EXPECT_EQ(out.Runs()[0].texture, CanvasTexture::White());
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const CanvasVertex& v : out.Vertices()) {
        minX = std::min(minX, v.position[0]);
        minY = std::min(minY, v.position[1]);
        maxX = std::max(maxX, v.position[0]);
        maxY = std::max(maxY, v.position[1]);
        EXPECT_EQ(v.color[0], 255);
        EXPECT_EQ(v.color[1], 0);
    }
    EXPECT_NEAR(minX, 50, 1e-3);
    EXPECT_NEAR(minY, 100, 1e-3);
    EXPECT_NEAR(maxX, 200, 1e-3);
    EXPECT_NEAR(maxY, 150, 1e-3);
}

TEST_F(CanvasBuilderTest, GroupAlphaFadesAndInvisibleGraphicsAreLeftOut) {
    SceneObject* group = Element("Group", root->GetTransform(), {0, 0}, {200, 200});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Element("Faded", group->GetTransform(), {0, 0}, {100, 100})->AddComponent<Image>();
    Element("Hidden", root->GetTransform(), {300, 0}, {100, 100})->AddComponent<Image>()->color = {1, 1, 1,
                                                                                                   0};
    const CanvasDrawList& out = Build();
    ASSERT_EQ(out.Vertices().size(), 4u);
    EXPECT_EQ(out.Vertices()[0].color[3], 128);
}

TEST_F(CanvasBuilderTest, RectMasksClipToTheirPixels) {
    SceneObject* mask = Element("Mask", root->GetTransform(), {100, 100}, {200, 400});
    mask->AddComponent<RectMask>();
    Element("Inside", mask->GetTransform(), {-50, 0}, {400, 100})->AddComponent<Image>();
    Element("Outside", root->GetTransform(), {600, 600}, {10, 10})->AddComponent<Image>();
    const CanvasDrawList& out = Build();
    ASSERT_EQ(out.Runs().size(), 2u);
    EXPECT_EQ(out.Runs()[0].clip, (ClipRect{50, 50, 100, 200}));
    EXPECT_EQ(out.Runs()[1].clip.width, 0);
}

TEST_F(CanvasBuilderTest, LabelsDrawFromTheBuildersGlyphAtlas) {
    auto* label = Element("Text", root->GetTransform(), {0, 0}, {800, 200})->AddComponent<Label>();
    label->text = "Hi";
    label->fontSize = 64;
    const CanvasDrawList& out = Build();
    ASSERT_EQ(out.Runs().size(), 1u);
    EXPECT_EQ(out.Runs()[0].texture.atlas, &builder.Atlas());
    EXPECT_EQ(out.Runs()[0].indexCount, 12u);  // two glyph quads
    // Rasterised at the size they show at: 32 px on this half-scale screen.
    EXPECT_EQ(builder.Atlas().GlyphCount(), 2u);
}

TEST_F(CanvasBuilderTest, CameraCanvasesUseTheirCameraAndTheDepthOfTheScene) {
    SceneObject* eye = SceneObject::Create("Camera", scene);
    Camera* camera = eye->AddComponent<Camera>();
    camera->rect = {0.5f, 0, 0.5f, 1};
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Camera>(camera);
    Element("Box", root->GetTransform(), {0, 0}, {100, 100})->AddComponent<Image>();
    const CanvasDrawList& out = Build();
    ASSERT_EQ(out.Runs().size(), 1u);
    const CanvasSpace& space = out.Spaces()[static_cast<size_t>(out.Runs()[0].space)];
    EXPECT_TRUE(space.depthTested);
    EXPECT_FLOAT_EQ(space.viewport.x, 270);
    EXPECT_FLOAT_EQ(space.viewport.z, 270);
    const Mat4 expected = camera->View().viewProjection;
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(space.toClip.m[i], expected.m[i]);
}

TEST_F(CanvasBuilderTest, OverlaySpritesDrawTheirOneColouredMiddleInPlainColour) {
    auto texture = std::make_shared<Texture>(100, 100, Color{0.9f, 0.5f, 0.1f, 1});
    for (int i = 0; i < 100; ++i) texture->SetPixel(i, 0, Color::Black());  // an edge of another colour
    auto* image = Element("Panel", root->GetTransform(), {0, 0}, {400, 400})->AddComponent<Image>();
    image->sprite = std::make_shared<Sprite>(texture, Vec4{});
    const CanvasDrawList& out = Build();
    ASSERT_EQ(out.Runs().size(), 2u);
    EXPECT_EQ(out.Runs()[0].texture, CanvasTexture::Of(texture.get()));
    EXPECT_EQ(out.Runs()[1].texture, CanvasTexture::White());

    // A camera canvas's pixels per texel are not known while building: drawn whole.
    SceneObject* eye = SceneObject::Create("Camera", scene);
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Camera>(eye->AddComponent<Camera>());
    ASSERT_EQ(Build().Runs().size(), 1u);
    EXPECT_EQ(out.Runs()[0].texture, CanvasTexture::Of(texture.get()));
}

}  // namespace
}  // namespace engine
