// A view into the scene: projection, clear settings, what it draws, and conversions between
// world, viewport and screen coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ray.h"

namespace engine {

struct CameraView;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Coordinates: viewport points run 0..1 across the camera's own rectangle from its bottom-left
// corner; screen points are pixels of the screen (Screen::Width x Height) from its bottom-left
// corner; in both, z is the distance in front of the camera in world units. The camera looks
// along its object's +z with +y up; the object's scale does not affect the view.
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn, one bit per layer
    Vec4 rect{0, 0, 1, 1};               // x, y, width, height as fractions of the screen

    // The enabled camera tagged "MainCamera", else the first enabled camera; none when there is
    // no enabled camera.
    static Camera* Main();
    // Enabled cameras in the order they draw (depth, then the order they were enabled).
    static std::vector<Camera*> AllCameras();
    // The same into `out`, reusing its storage.
    static void AllCameras(std::vector<Camera*>& out);

    // Width over height of the camera's part of the screen.
    float Aspect() const;
    // x, y, width, height in screen pixels.
    Vec4 PixelRect() const;
    Mat4 WorldToCameraMatrix() const;
    Mat4 CameraToWorldMatrix() const;
    Mat4 ProjectionMatrix() const;
    // Everything a render list needs of this camera, as plain data; the second ends the view at
    // `farLimit` when that is nearer than the far clip plane.
    CameraView View() const;
    CameraView View(float farLimit) const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the point, unit direction.
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3{screen.x, screen.y, 0}); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Mat4 ProjectionMatrix(float farPlane) const;
};

}  // namespace engine
