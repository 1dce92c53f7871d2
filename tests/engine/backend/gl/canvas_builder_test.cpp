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
#include "engine/render/render_system.h"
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

// Adds the folder of generated resources to the source assets, so that resources made by the build
// can be found as well.
EngineConfig Config() {
    EngineConfig config;
    config.assetsDir = DRIZZLE_ASSETS_DIR;
    config.extraResourcesDirs = {std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"};
    return config;
}

// Each test hangs elements under one canvas and calls Build to get the triangles. The engine is
// declared first, so it exists before the scene is made and outlives the builder and the draw
// list.
class CanvasBuilderTest : public ::testing::Test {
protected:
    CanvasBuilderTest() : engine(Config()) {
        RegisterTextTypes();  // the labels' default font is a data asset
        Screen::SetSize(540, 960);
        scene = SceneManager::Get().CreateScene("ui");
        root = SceneObject::Create("UI", scene);
        canvas = root->AddComponent<Canvas>();
    }
    // The screen size is global state, so it goes back to the reference size for later tests.
    ~CanvasBuilderTest() override { Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT); }

    // An element of `size` canvas units with its bottom-left corner at `corner` of its parent's.
    SceneObject* Element(const char* name, Transform& parent, Vec2 corner, Vec2 size) {
        SceneObject* o = SceneObject::Create(name, &parent);
        auto* rect = o->AddComponent<RectTransform>();
        // With both anchors and the pivot in the bottom-left corner, anchoredPosition is the plain
        // offset from the parent's corner and sizeDelta the whole size, not a difference from the
        // parent's.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = corner;
        rect->sizeDelta = size;
        return o;
    }

    // Runs one frame so that the elements just added are in the draw order, then fills the list
    // afresh. The result refers to the fixture's one list: a later call replaces what an earlier
    // reference shows.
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
    // Canvas units are halved: left 100 becomes 50, right 100 + 300 becomes 200, bottom 200
    // becomes 100 and top 200 + 100 becomes 150.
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
    // Four vertices are a single quad, so the image with zero alpha added nothing.
    ASSERT_EQ(out.Vertices().size(), 4u);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(out.Vertices()[0].color[3], 128);
}

TEST_F(CanvasBuilderTest, RectMasksClipToTheirPixels) {
    SceneObject* mask = Element("Mask", root->GetTransform(), {100, 100}, {200, 400});
    mask->AddComponent<RectMask>();
    // Sticks out of the 200-unit-wide mask on both sides, from -50 to 350, so its own bounds could
    // not pass for the clip.
    Element("Inside", mask->GetTransform(), {-50, 0}, {400, 100})->AddComponent<Image>();
    Element("Outside", root->GetTransform(), {600, 600}, {10, 10})->AddComponent<Image>();
    const CanvasDrawList& out = Build();
    ASSERT_EQ(out.Runs().size(), 2u);
    // The mask's corner (100, 100) and size 200 x 400, halved to pixels. The clip comes from the
    // mask and not from the image under it.
    EXPECT_EQ(out.Runs()[0].clip, (ClipRect{50, 50, 100, 200}));
    // The second image is not under the mask; a clip of width 0 marks a run that is not clipped.
    // The differing clips keep the two images in separate runs.
    EXPECT_EQ(out.Runs()[1].clip.width, 0);
}

TEST_F(CanvasBuilderTest, LabelsDrawFromTheBuildersGlyphAtlas) {
    auto* label = Element("Text", root->GetTransform(), {0, 0}, {800, 200})->AddComponent<Label>();
    label->text = "Hi";
    label->fontSize = 64;
    const CanvasDrawList& out = Build();
    ASSERT_EQ(out.Runs().size(), 1u);
    // Compares addresses: the run must point at the atlas this builder owns, since that is where
    // the glyphs were rasterised.
    EXPECT_EQ(out.Runs()[0].texture.atlas, &builder.Atlas());
    EXPECT_EQ(out.Runs()[0].indexCount, 12u);  // two glyph quads
    // Rasterised at the size they show at: 32 px on this half-scale screen.
    EXPECT_EQ(builder.Atlas().GlyphCount(), 2u);
}

TEST_F(CanvasBuilderTest, CameraCanvasesUseTheirCameraAndTheDepthOfTheScene) {
    SceneObject* eye = SceneObject::Create("Camera", scene);
    Camera* camera = eye->AddComponent<Camera>();
    // The right half of the screen: on 540 pixels the viewport starts at x = 270 and is 270 wide,
    // the latter held in z.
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
    // The views' own projection, so the canvas tests against the depth they left.
    const Mat4 expected = RenderSystem::Get().ViewOf(*camera).viewProjection;
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(space.toClip.m[i], expected.m[i]);
}

TEST_F(CanvasBuilderTest, OverlaySpritesDrawTheirOneColouredMiddleInPlainColour) {
    auto texture = std::make_shared<Texture>(100, 100, Color{0.9f, 0.5f, 0.1f, 1});
    // One row of the texture differs, so the image as a whole is not plain, yet a large part of it
    // is. That part can be drawn without sampling the texture.
    for (int i = 0; i < 100; ++i) texture->SetPixel(i, 0, Color::Black());  // an edge of another colour
    auto* image = Element("Panel", root->GetTransform(), {0, 0}, {400, 400})->AddComponent<Image>();
    image->sprite = std::make_shared<Sprite>(texture, Vec4{});
    const CanvasDrawList& out = Build();
    // One image gives two runs: first the textured part, then the one-coloured middle with the
    // white texture.
    ASSERT_EQ(out.Runs().size(), 2u);
    EXPECT_EQ(out.Runs()[0].texture, CanvasTexture::Of(texture.get()));
    EXPECT_EQ(out.Runs()[1].texture, CanvasTexture::White());

    // A camera canvas's pixels per texel are not known while building: drawn whole.
    SceneObject* eye = SceneObject::Create("Camera", scene);
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Camera>(eye->AddComponent<Camera>());
    // Build refills the list that out refers to, so the check after this one reads the new runs.
    ASSERT_EQ(Build().Runs().size(), 1u);
    EXPECT_EQ(out.Runs()[0].texture, CanvasTexture::Of(texture.get()));
}

// A dimming backdrop over the whole screen and a panel whose inside is opaque over it: the backdrop
// is drawn as a ring around the panel's inside, which the 3D views need not shade either.
TEST_F(CanvasBuilderTest, AnOpaquePanelInsideIsCutFromTheBackdropUnderItAndHiddenFromTheScene) {
    struct Case {
        const char* name;
        float panelAlpha;
        Vec2 panelSize;
        bool panelFirst;         // drawn before the backdrop
        bool cameraCanvasAfter;  // something depth-tested drawn after both
        // Six indices are the backdrop drawn as one whole quad, 24 the four quads of a ring. Four
        // covered corners are one rectangle hidden from the 3D views, 0 none.
        size_t backdropIndices, coveredCorners;
    };
    // Cutting the backdrop and hiding the scene have different conditions. Both need a panel that
    // is opaque and large enough. The cut also needs the panel drawn after the backdrop, so a
    // panel under it leaves 6 indices but still covers the scene. Covering also needs nothing
    // depth-tested drawn later, so the last case keeps its ring of 24 but reports no corners.
    const Case cases[] = {
        {"panel over the backdrop", 1, {900, 1000}, false, false, 24, 4},
        {"panel see-through", 0.9f, {900, 1000}, false, false, 6, 0},
        {"panel too small to matter", 1, {100, 100}, false, false, 6, 0},
        {"panel under the backdrop", 1, {900, 1000}, true, false, 6, 4},
        {"something depth-tested drawn after", 1, {900, 1000}, false, true, 24, 0},
    };
    auto texture = std::make_shared<Texture>(100, 100, Color{0.9f, 0.5f, 0.1f, 1});
    for (int i = 0; i < 100; ++i) texture->SetPixel(i, 0, Color::Black());
    const Color dim{0.04f, 0.1f, 0.2f, 0.25f};
    // The backdrop's colour as vertices store it. No other element here has this tint, so the
    // bytes tell the backdrop's triangles from the panel's.
    uint8_t dimBytes[4];
    CanvasDrawList::PackColor(dim, dimBytes);
    Camera* camera = SceneObject::Create("Camera", scene)->AddComponent<Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own subtree and destroys it at the end, so the canvas is empty
        // again for the next one.
        SceneObject* ui = Element("Result", root->GetTransform(), {0, 0}, {1080, 1920});
        // A lambda, because the order in which the two siblings are created decides which is drawn
        // first.
        auto panel = [&] {
            auto* image = Element("Panel", ui->GetTransform(), {90, 460}, c.panelSize)->AddComponent<Image>();
            image->sprite = std::make_shared<Sprite>(texture, Vec4{});
            image->color = {1, 1, 1, c.panelAlpha};
        };
        if (c.panelFirst) panel();
        Element("Backdrop", ui->GetTransform(), {0, 0}, {1080, 1920})->AddComponent<Image>()->color = dim;
        if (!c.panelFirst) panel();
        // Does by hand what the fixture's Build does, because the draw order may have to be
        // changed between the frame and the builder.
        engine.RunFrame(1.0f / 60.0f);
        std::vector<CanvasDrawEntry> entries = UiSystem::Get().DrawOrder();
        if (c.cameraCanvasAfter) {
            // Copies the last entry, in this case the panel, and gives it a camera. That puts a
            // depth-tested draw behind the others without a second canvas.
            CanvasDrawEntry last = entries.back();
            last.camera = camera;
            entries.push_back(last);
        }
        list.Clear();
        builder.Build(entries, Screen::Width(), Screen::Height(), list);
        size_t backdropIndices = 0;
        for (uint32_t i : list.Indices()) {
            const uint8_t(&color)[4] = list.Vertices()[i].color;
            // Adds 1 when the four colour bytes match. Counting through the indices measures the
            // triangles drawn, whether or not they share vertices.
            backdropIndices += std::equal(std::begin(color), std::end(color), std::begin(dimBytes));
        }
        EXPECT_EQ(backdropIndices, c.backdropIndices);
        ASSERT_EQ(list.Covered().size(), c.coveredCorners);
        // The panel's plain middle, inside its 450 x 500 pixels at (45, 230).
        for (const CanvasVertex& v : list.Covered()) {
            // Position (90, 460) and size 900 x 1000 halve to x from 45 to 495 and y from 230 to
            // 730. The comparisons are strict because the covered part has to stop short of the
            // panel's edges, where the texture is not plain.
            EXPECT_GT(v.position[0], 45);
            EXPECT_LT(v.position[0], 495);
            EXPECT_GT(v.position[1], 230);
            EXPECT_LT(v.position[1], 730);
        }
        SceneObject::DestroyImmediate(ui);
    }
}

}  // namespace
}  // namespace engine
