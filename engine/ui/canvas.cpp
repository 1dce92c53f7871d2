/*
 * Maps between screen pixels, canvas units and world space for a tree of canvases. Scale, size and
 * camera are read from the root, so a nested canvas gives the same answers as its root. Layout
 * turns them into the root's rectangle and Transform, and the point conversions then go through
 * that Transform, so they reflect the last Layout. Without a usable camera, a camera canvas takes
 * the overlay path throughout.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/internal/plane_hit.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The search starts at the parent so that this canvas does not find itself.
bool Canvas::IsRootCanvas() const {
    Transform* parent = GetTransform().Parent();
    return !parent || !parent->GetSceneObject().GetComponentInParent<Canvas>();
}

// Walks to the top without stopping early, so the outermost canvas wins over those between.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (Canvas* c = t->GetSceneObject().GetComponent<Canvas>()) root = c;
    }
    return *root;
}

Camera* Canvas::ScreenCamera() {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = worldCamera.Get();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

// A world-space canvas falls back to the main camera, while a camera canvas does not: null there
// selects overlay behaviour.
Camera* Canvas::EventCamera() {
    Canvas& root = RootCanvas();
    if (root.renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    if (root.renderMode == CanvasRenderMode::ScreenSpaceCamera) return root.ScreenCamera();
    Camera* camera = root.worldCamera.Get();
    return camera && camera->IsActiveAndEnabled() ? camera : Camera::Main();
}

Rect Canvas::ScreenArea() {
    Canvas& root = RootCanvas();
    if (Camera* camera = root.ScreenCamera()) {
        Vec4 r = camera->PixelRect();
        return {r.x, r.y, r.z, r.w};
    }
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactor() {
    Canvas& root = RootCanvas();
    if (root.renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    if (root.scaleMode == CanvasScaleMode::ConstantPixelSize)
        return root.scaleFactor > 0 ? root.scaleFactor : 1.0f;
    // Avoids dividing by zero or taking the logarithm of a negative ratio below.
    if (root.referenceResolution.x <= 0 || root.referenceResolution.y <= 0) return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for match 0.5.
    Vec2 area = ScreenArea().Size();
    // With a 1080x1920 reference and a 2160x1920 screen the logs are 1 and 0; match 0.5 blends
    // them to 0.5, a scale of about 1.41.
    float logWidth = std::log2(area.x / root.referenceResolution.x);
    float logHeight = std::log2(area.y / root.referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(root.matchWidthOrHeight)));
}

Vec2 Canvas::Size() {
    Canvas& root = RootCanvas();
    if (root.renderMode == CanvasRenderMode::WorldSpace) return root.GetRectTransform().Size();
    // A 540x1200 screen at scale 0.5 is 1080x2400 canvas units.
    return ScreenArea().Size() / ScaleFactor();
}

// Adds the component when it is missing, so calling this can change the object.
RectTransform& Canvas::GetRectTransform() {
    if (auto* rect = GetComponent<RectTransform>()) return *rect;
    return *GetSceneObject().AddComponent<RectTransform>();
}

void Canvas::Awake() {
    GetRectTransform();
    Layout();
}

void Canvas::OnEnable() {
    UiSystem::Get().Register(*this);
    EventSystem::Get();  // a canvas takes input from its first frame
}

void Canvas::OnDisable() {
    if (UiSystem* system = UiSystem::Find()) system->Unregister(*this);
}

// The rectangle is set in canvas units, and the Transform's scale then converts those units to
// world units.
void Canvas::Layout() {
    if (!IsRootCanvas()) return;
    RectTransform& rect = GetRectTransform();
    rect.drivenByCanvas = true;
    if (renderMode == CanvasRenderMode::WorldSpace) return;  // placed and sized by its data

    float scale = ScaleFactor();
    Rect area = ScreenArea();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.sizeDelta = area.Size() / scale;

    Transform& transform = GetTransform();
    // Overlay world units are pixels, so the centre of the area in pixels is the position and the
    // pixel scale is the world scale.
    Vec3 position{area.Center().x, area.Center().y, 0};
    Quat rotation;
    float worldPerUnit = scale;
    if (Camera* camera = ScreenCamera()) {
        const Transform& eye = camera->GetTransform();
        // Height of the camera's view at the plane: orthographicSize 5 gives 10, and a 90 degree
        // field of view at distance 100 gives 200.
        float viewHeight = camera->orthographic
                               ? 2.0f * camera->orthographicSize
                               : 2.0f * planeDistance * std::tan(camera->fieldOfView * 0.5f * DEG_TO_RAD);
        position = eye.Position() + eye.Forward() * planeDistance;
        rotation = eye.Rotation();
        // A view 10 high over 1920 canvas units makes each unit about 0.0052 in the world.
        worldPerUnit = viewHeight / rect.sizeDelta.y;
    }
    transform.SetPositionAndRotation(position, rotation);
    // The scale set is local, so the parent's is divided out: a wanted 0.5 under a parent scaled
    // by 2 becomes 0.25. An axis with a parent scale near zero is left undivided.
    Vec3 parentScale = transform.Parent() ? transform.Parent()->LossyScale() : Vec3::One();
    auto divide = [](float value, float by) { return std::fabs(by) > 1e-12f ? value / by : value; };
    transform.SetLocalScale({divide(worldPerUnit, parentScale.x), divide(worldPerUnit, parentScale.y),
                             divide(worldPerUnit, parentScale.z)});
}

Ray Canvas::ScreenPointToRay(Vec2 screen) {
    if (Camera* camera = EventCamera()) return camera->ScreenPointToRay(screen);
    return Ray({screen.x, screen.y, 0}, {0, 0, 1});
}

bool Canvas::AcceptsDistance(float distance) {
    // Overlay elements may sit in front of z = 0; only a camera has a behind.
    return !EventCamera() || distance >= 0;
}

bool Canvas::ScreenToCanvasPoint(Vec2 screen, Vec2& canvasPoint) {
    Canvas& root = RootCanvas();
    // Without a camera the ray would start at pixel coordinates, which mean nothing to a plane
    // placed in the scene.
    if (root.renderMode == CanvasRenderMode::WorldSpace && !EventCamera()) return false;
    ui_internal::PlaneHit hit;
    if (!ui_internal::HitLocalPlane(root.GetTransform(), ScreenPointToRay(screen), hit)) return false;
    if (!AcceptsDistance(hit.distance)) return false;
    // Written only on success; the caller's value is untouched when this returns false.
    canvasPoint = hit.local;
    return true;
}

Vec2 Canvas::WorldToScreenPoint(Vec3 world) {
    if (Camera* camera = EventCamera()) {
        Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    return {world.x, world.y};
}

// Uses the root's Transform even when called on a nested canvas, as canvas points are in root
// space.
Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) {
    return WorldToScreenPoint(RootCanvas().GetTransform().TransformPoint({canvasPoint.x, canvasPoint.y, 0}));
}

Vec2 Canvas::ViewportToCanvasPoint(Vec2 viewport) {
    Vec2 size = Size();
    // Moves the origin from the corner to the centre: on a 1080x1920 canvas, (0, 1) becomes (-540,
    // 960).
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

Vec2 Canvas::CanvasToViewportPoint(Vec2 canvasPoint) {
    Vec2 size = Size();
    // An empty canvas would divide by zero, so it yields the zero point.
    if (size.x <= 0 || size.y <= 0) return {};
    return {(canvasPoint.x + size.x * 0.5f) / size.x, (canvasPoint.y + size.y * 0.5f) / size.y};
}

}  // namespace engine
