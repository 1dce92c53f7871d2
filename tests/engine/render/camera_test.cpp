/*
 * Checks how a camera converts between world, viewport and screen points, how it builds rays, and
 * how the main camera and the drawing order are chosen. The conversion tests fix the screen size
 * first, because the aspect ratio follows from it, then compare hand-worked points in both
 * directions. In viewport and screen points, z is the distance in front of the camera, which is
 * what lets a point be turned back into a world position.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "render_test.h"

namespace engine::test {
namespace {

class CameraTest : public RenderTest {
protected:
    Camera* MakeCamera(const std::string& name, Vec3 position = {}, Vec3 euler = {}) {
        SceneObject* o = Make(name, position);
        o->GetTransform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

struct ViewportCase {
    const char* what;
    Vec3 world;
    Vec3 viewport;
};

TEST_F(CameraTest, PerspectiveMapsKnownPointsToTheViewport) {
    Screen::SetSize(1000, 500);  // aspect 2
    Camera* cam = MakeCamera("Cam");
    cam->fieldOfView = 90;  // half-height = distance
    // At distance 10 the view is 10 high and 20 wide to each side of the centre, so (20, 10) is
    // the top-right corner. At distance 40 the half-height is 40, so a point 10 up lies at 0.5 +
    // 0.5 * 10 / 40 = 0.625.
    const ViewportCase cases[] = {
        {"centre", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top-right corner", {20, 10, 10}, {1, 1, 10}},
        {"bottom-left corner", {-20, -10, 10}, {0, 0, 10}},
        {"half way up, further", {0, 10, 40}, {0.5f, 0.625f, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
    }
    ExpectNear(cam->WorldToScreenPoint({20, 10, 10}), {1000, 500, 10});
}

TEST_F(CameraTest, OrthographicMapsKnownPointsToTheViewport) {
    Screen::SetSize(1080, 1920);
    Camera* cam = MakeCamera("Cam", {0, 0, -5});
    cam->orthographic = true;
    cam->orthographicSize = 8;  // half-height 8, half-width 8 x 0.5625 = 4.5
    // The camera stands at z = -5, so world z of 0 and 95 give distances of 5 and 100.
    const ViewportCase cases[] = {
        {"centre", {0, 0, 0}, {0.5f, 0.5f, 5}},
        {"right edge", {4.5f, 0, 0}, {1, 0.5f, 5}},
        {"bottom edge, distance does not shrink", {0, -8, 95}, {0.5f, 0, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
    }
}

TEST_F(CameraTest, ConversionsRoundTripForAPlacedCamera) {
    Screen::SetSize(1080, 1920);
    Camera* cam = MakeCamera("Cam", {3, 8, -6}, {35, 20, 0});
    cam->rect = {0.25f, 0, 0.5f, 1};  // the middle half of the screen
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, -1, 7}, Vec3{-4, 3, 20}}) {
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
        }
    }
    // The middle of the camera's rectangle is the middle of the screen.
    ExpectNear(cam->ViewportToScreenPoint({0.5f, 0.5f, 1}), {540, 960, 1});
    // The rectangle starts at a quarter of 1080, so screen x = 270 is its left edge. It is 540
    // pixels wide, which also sets the aspect ratio below.
    ExpectNear(cam->ScreenToViewportPoint({270, 0, 2}), {0, 0, 2});
    EXPECT_NEAR(cam->Aspect(), 540.0f / 1920.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenPointRaysStartOnTheNearPlaneAndPassThroughThePoint) {
    Screen::SetSize(1080, 1920);
    Camera* cam = MakeCamera("Cam", {0, 10, -10}, {45, 0, 0});
    Vec3 target{1.5f, 0, 2};
    Vec3 screen = cam->WorldToScreenPoint(target);
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->orthographic = ortho;
        screen = cam->WorldToScreenPoint(target);
        Ray ray = cam->ScreenPointToRay(Vec2{screen.x, screen.y});
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
        // With a direction of unit length, this dot product is the distance to the ray's point
        // nearest the target; if that point is the target, the ray passes through it.
        float along = Vec3::Dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), target, 2e-3f);
    }
    // The loop ends in orthographic mode, so perspective is set again for the centre ray.
    cam->orthographic = false;
    Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, cam->GetTransform().Forward(), 1e-4f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(), first);
    // The tag outranks creation order, but only while the camera is enabled, as the next change
    // shows.
    second->GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    // An inactive object rules its camera out just as a disabled component does, leaving no main
    // camera.
    first->GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    second->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second);
}

TEST_F(CameraTest, AllCamerasDrawInDepthOrder) {
    Camera* overlay = MakeCamera("Overlay");
    overlay->depth = 5;
    Camera* world = MakeCamera("World");
    world->depth = -1;
    Camera* ui = MakeCamera("UI");
    ui->depth = 5;
    // Lower depths come first, and the two cameras of depth 5 keep the order in which they were
    // made.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{world, overlay, ui}));
}

}  // namespace
}  // namespace engine::test
