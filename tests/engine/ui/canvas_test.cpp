/*
 * Checks how a canvas maps screen pixels to its own units and how elements are placed inside it.
 * The tests change the screen size, canvas settings or rect fields, then have layout run by
 * Layout, Sync or a whole Frame before reading positions back. Expected numbers rest on a 1080 x
 * 1920 starting screen and a canvas whose origin is its centre with y up. The last test repeats
 * the placement check for a canvas that hangs in front of a camera instead of lying on the screen.
 */
#include "engine/render/camera.h"
#include "ui_test_fixture.h"

namespace engine::test {
namespace {

using CanvasTest = UiTest;

// Compares each axis on its own, so a failure shows which one is off; `what` names the table case
// in the message.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(CanvasTest, ScalesReferenceResolutionToTheScreen) {
    struct Case {
        const char* what;
        int width, height;
        CanvasScaleMode mode;
        // 0 takes the scale from the width, 1 from the height; values between blend the two.
        float match;
        float expectedScale;
        // In canvas units, which is the screen size divided by the expected scale.
        Vec2 expectedSize;
    };
    // The halfway case pins down how the two ratios blend: width gives 2160 / 1080 = 2 and height
    // gives 1920 / 1920 = 1, and the result is 2^0.5 = 1.41421, not the average 1.5. The canvas is
    // then 2160 / 1.41421 = 1527.35 wide.
    const Case cases[] = {
        {"reference screen", 1080, 1920, CanvasScaleMode::ScaleWithScreenSize, 0, 1.0f, {1080, 1920}},
        {"half size", 540, 960, CanvasScaleMode::ScaleWithScreenSize, 0, 0.5f, {1080, 1920}},
        {"taller phone, width matched",
         1080,
         2340,
         CanvasScaleMode::ScaleWithScreenSize,
         0,
         1.0f,
         {1080, 2340}},
        {"taller phone, height matched",
         1080,
         2340,
         CanvasScaleMode::ScaleWithScreenSize,
         1,
         2340.0f / 1920,
         {886.154f, 1920}},
        {"wide screen, halfway",
         2160,
         1920,
         CanvasScaleMode::ScaleWithScreenSize,
         0.5f,
         1.41421f,
         {1527.35f, 1357.65f}},
        {"constant pixel size", 1080, 1920, CanvasScaleMode::ConstantPixelSize, 0, 2.0f, {540, 960}},
    };
    SceneObject* object = MakeCanvas("Canvas");
    Canvas* canvas = object->GetComponent<Canvas>();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->scaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        // Set for every case although only ConstantPixelSize may use it; the other cases would
        // miss their expected scale if it leaked into them.
        canvas->scaleFactor = 2.0f;
        // No frame runs in this loop, so the new screen size and settings have to be applied by
        // hand.
        canvas->Layout();
        EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4f) << c.what;
        ExpectNear(canvas->Size(), c.expectedSize, 0.05f, c.what);
        ExpectNear(canvas->GetRectTransform().Size(), c.expectedSize, 0.05f, c.what);
        // The screen's corners are the canvas's corners.
        Vec2 corner;
        // Screen points have their origin at the bottom left, so {0, 0} must come out as minus
        // half the canvas size.
        ASSERT_TRUE(canvas->ScreenToCanvasPoint({0, 0}, corner)) << c.what;
        ExpectNear(corner, c.expectedSize * -0.5f, 0.05f, c.what);
        ExpectNear(canvas->CanvasToScreenPoint(c.expectedSize * 0.5f),
                   {static_cast<float>(c.width), static_cast<float>(c.height)}, 0.05f, c.what);
    }
}

TEST_F(CanvasTest, AnchorsPlaceElementsInTheirParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;  // in canvas space: origin at the centre of the 1080 x 1920 canvas
    };
    // The top-left case by numbers: the anchor is at (-540, 960), the offset moves the pivot to
    // (-520, 930), and a pivot of {0, 1} hangs the 300 x 150 rect below it, so its lower edge is
    // at 780. With stretched anchors sizeDelta is added to the anchored span: 1080 - 100 = 980.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 20}, {-90, -30, 200, 100}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-540, -960, 1080, 1920}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-100, -200},
         {0, 0},
         {-490, -860, 980, 1720}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {300, 150}, {20, -30}, {-520, 780, 300, 150}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {100, 100}, {-10, 10}, {430, -950, 100, 100}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, {-540, 760, 1080, 200}},
    };
    Transform& canvas = MakeCanvas("Canvas")->GetTransform();
    for (const Case& c : cases) {
        auto* rect = MakeElement(c.what, canvas, {})->GetComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->sizeDelta = c.sizeDelta;
        rect->anchoredPosition = c.anchoredPosition;
        // Read straight after the field writes, without Sync or a frame, so the rect has to follow
        // the current field values.
        Rect r = rect->CanvasRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.what;
    }
}

TEST_F(CanvasTest, NestedStretchFollowsParentAndScreen) {
    Transform& canvas = MakeCanvas("Canvas")->GetTransform();
    // Anchored to both corners once anchorMax is set, the panel is the canvas less 80 on each
    // axis: 1000 x 1840, leaving a margin of 40 on every side.
    auto* panel = MakeElement("Panel", canvas, {-80, -80}, {}, {0, 0})->GetComponent<RectTransform>();
    panel->anchorMax = {1, 1};
    auto* bar = MakeElement("Bar", panel->GetTransform(), {0, 50}, {}, {0, 0})->GetComponent<RectTransform>();
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    EXPECT_EQ(bar->CanvasRect(), (Rect{-500, -920, 1000, 50}));

    // A taller screen, width matched: the canvas grows, and the stretched children with it, next frame.
    Screen::SetSize(1080, 2340);
    Frame();
    EXPECT_EQ(bar->GetTransform().Parent()->GetSceneObject().GetComponent<RectTransform>()->Size(),
              (Vec2{1000, 2260}));
    // The bar's pivot is on its bottom edge, so its position is the panel's lower margin: 40
    // pixels above the screen's bottom, whatever the screen height.
    EXPECT_NEAR(bar->GetTransform().Position().y, 40 + 0.0f, 1e-3f)
        << "world units of an overlay are screen pixels";
}

TEST_F(CanvasTest, TransformMovesAndRectFieldsStayOnePosition) {
    Transform& canvas = MakeCanvas("Canvas")->GetTransform();
    SceneObject* icon = MakeElement("Icon", canvas, {100, 100}, {200, 300});
    auto* rect = icon->GetComponent<RectTransform>();
    // Sync works both ways in this test: here it carries the rect fields to the Transform, and
    // further down it turns a moved Transform back into anchoredPosition.
    rect->Sync();
    EXPECT_EQ(icon->GetTransform().LocalPosition(), (Vec3{200, 300, 0}));
    EXPECT_EQ(icon->GetTransform().Position(), (Vec3{740, 1260, 0})) << "screen centre plus the offset";

    // A tween or other code moving the Transform moves the element.
    icon->GetTransform().SetPosition({640, 1260, 0});
    rect->Sync();
    EXPECT_EQ(rect->anchoredPosition, (Vec2{100, 300}));

    // Re-parenting that keeps the world pose keeps the element where it is on screen.
    SceneObject* panel = MakeElement("Panel", canvas, {400, 400}, {-300, 0});
    panel->GetComponent<RectTransform>()->Sync();  // laid out, as the frame would have done
    icon->GetTransform().SetParent(&panel->GetTransform(), true);
    rect->Sync();
    // The icon sits at (100, 300) on the canvas and the panel's centre at (-300, 0), so relative
    // to the new parent it is at (400, 300).
    EXPECT_EQ(rect->anchoredPosition, (Vec2{400, 300}));
    EXPECT_EQ(rect->CanvasRect(), (Rect{50, 250, 100, 100}));
}

TEST_F(CanvasTest, CameraCanvasCoversTheCameraView) {
    SceneObject* eye = SceneObject::Create("UICamera", scene);
    // Away from the world origin, so the test fails if the canvas plane does not follow the
    // camera's position.
    eye->GetTransform().SetPosition({0, 5, -10});
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    SceneObject* object = MakeCanvas("Canvas");
    Canvas* canvas = object->GetComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 20;
    // Anchored to the top-left corner and centred 50 units in from both edges, it covers screen x
    // 0 to 100 and y 1820 to 1920.
    SceneObject* corner = MakeElement("Corner", object->GetTransform(), {100, 100}, {50, -50}, {0, 1});
    auto* rect = corner->GetComponent<RectTransform>();
    rect->Sync();

    // The element's world position projects back onto the screen where the overlay would draw it.
    Vec3 centre = camera->WorldToScreenPoint(corner->GetTransform().Position());
    EXPECT_NEAR(centre.x, 50, 0.05f);
    EXPECT_NEAR(centre.y, 1870, 0.05f);
    EXPECT_NEAR(centre.z, 20, 1e-3f) << "on the plane at planeDistance";
    EXPECT_TRUE(rect->ContainsScreenPoint({60, 1860}));
    EXPECT_FALSE(rect->ContainsScreenPoint({160, 1860}));
    // A round trip through both conversions has to return the starting point; an off-centre one
    // shows up swapped or mirrored axes.
    Vec2 viewport = canvas->CanvasToViewportPoint(canvas->ViewportToCanvasPoint({0.25f, 0.75f}));
    EXPECT_NEAR(viewport.x, 0.25f, 1e-6f);
    EXPECT_NEAR(viewport.y, 0.75f, 1e-6f);
}

}  // namespace
}  // namespace engine::test
