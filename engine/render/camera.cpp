/*
 * Finds the active cameras, builds view and projection matrices and converts points between world,
 * viewport and screen. Matrices are recomputed on each call from the transform, the camera's
 * fields and the screen size, so changes show at once. Screen conversions pass through viewport
 * space, and screen rays through viewport rays. View() gathers the matrices and settings into one
 * value for rendering. A camera is listed with RenderSystem from OnEnable until OnDisable.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/render_list.h"
#include "engine/render/render_system.h"

namespace engine {

Camera* Camera::Main() {
    const auto& cameras = RenderSystem::Get().Cameras();
    Camera* firstEnabled = nullptr;
    for (Camera* c : cameras) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetSceneObject().CompareTag(MAIN_CAMERA_TAG)) return c;
        // Only a fallback: the loop goes on, since a tagged camera may come later in the list.
        if (!firstEnabled) firstEnabled = c;
    }
    return firstEnabled;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : RenderSystem::Get().Cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        // Insertion keeps equal depths in enabling order without the buffer a stable sort takes.
        auto at = std::upper_bound(out.begin(), out.end(), c->depth,
                                   [](float wanted, const Camera* other) { return wanted < other->depth; });
        // `out` stays sorted after each insertion, which upper_bound needs. With depths 0 and 1
        // present, another 0 lands between them.
        out.insert(at, c);
    }
}

Vec4 Camera::PixelRect() const {
    auto w = static_cast<float>(Screen::Width());
    auto h = static_cast<float>(Screen::Height());
    // A rect of (0.5, 0, 0.5, 1) on a 1920 x 1080 screen gives (960, 0, 960, 1080).
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::Aspect() const {
    Vec4 pixels = PixelRect();
    // A rectangle without height would divide by zero, so it counts as square.
    if (pixels.w <= 0.0f) return 1.0f;
    return pixels.z / pixels.w;
}

Mat4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One());
}

Mat4 Camera::WorldToCameraMatrix() const {
    return CameraToWorldMatrix().Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    return ProjectionMatrix(farClipPlane);
}

Mat4 Camera::ProjectionMatrix(float farPlane) const {
    float aspect = Aspect();
    if (orthographic) {
        // A size of 5 at aspect 2 spans -10 to 10 across and -5 to 5 up.
        float halfWidth = orthographicSize * aspect;
        return Mat4::Orthographic(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                                  farPlane);
    }
    return Mat4::Perspective(fieldOfView, aspect, nearClipPlane, farPlane);
}

CameraView Camera::View() const {
    return View(farClipPlane);
}

CameraView Camera::View(float farLimit) const {
    CameraView v;
    v.cameraId = InstanceId();
    v.view = WorldToCameraMatrix();
    // A limit at or before the near plane is ignored, as it would leave no depth to draw. With
    // planes 0.3 and 1000, a limit of 200 gives 200, while 5000 and 0.1 both give 1000.
    v.projection =
        ProjectionMatrix(farLimit > nearClipPlane ? std::min(farLimit, farClipPlane) : farClipPlane);
    // Matrices act on column vectors, so the view applies first.
    v.viewProjection = v.projection * v.view;
    const Transform& t = GetTransform();
    v.position = t.Position();
    v.forward = t.Forward();
    v.up = t.Up();
    v.right = t.Right();
    v.orthographic = orthographic;
    v.pixelRect = PixelRect();
    v.clearFlags = clearFlags;
    v.backgroundColor = backgroundColor;
    v.depth = depth;
    v.cullingMask = cullingMask;
    return v;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = WorldToCameraMatrix().MultiplyPoint(world);
    Vec4 clip = ProjectionMatrix() * Vec4(local, 1.0f);
    // A point in the camera's own plane has no projection; keep the sign and avoid dividing by 0.
    float w = std::fabs(clip.w) < 1e-7f ? (clip.w < 0 ? -1e-7f : 1e-7f) : clip.w;
    // Clip coordinates of -1..1 become 0..1. The z returned is camera-space distance, not
    // projected depth, which is what ViewportToWorldPoint expects back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    float ndcX = viewport.x * 2.0f - 1.0f;
    float ndcY = viewport.y * 2.0f - 1.0f;
    // Half the view's height at the point's distance: at 60 degrees and z = 10 it is tan(30°) *
    // 10, about 5.77. An orthographic view has the same height at every distance.
    float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * DEG_TO_RAD * 0.5f) * viewport.z;
    Vec3 local{ndcX * halfHeight * Aspect(), ndcY * halfHeight, viewport.z};
    return CameraToWorldMatrix().MultiplyPoint(local);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Vec4 pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.z, pixels.y + viewport.y * pixels.w, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Vec4 pixels = PixelRect();
    // An empty rectangle divides by 1 instead of 0, which keeps the result finite.
    float w = pixels.z > 0 ? pixels.z : 1.0f;
    float h = pixels.w > 0 ? pixels.w : 1.0f;
    return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    // The z passed in is ignored. In perspective the near plane must not be 0, or this point falls
    // on the camera's position and leaves no direction.
    Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are all parallel; perspective rays spread from the camera's position.
    if (orthographic) return Ray(onNear, GetTransform().Forward());
    return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    RenderSystem::Get().AddCamera(*this);
}

void Camera::OnDisable() {
    RenderSystem::Get().RemoveCamera(*this);
}

}  // namespace engine
