// The root of a tree of canvas elements: how it maps onto the screen, how it scales, where it
// sorts among other canvases.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // drawn over every camera; world units are screen pixels
    ScreenSpaceCamera,   // a plane `planeDistance` in front of `worldCamera`, covering its view
    WorldSpace,          // a plane in the scene placed by the object's Transform
};

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize,  // the reference resolution scaled to the screen by width, height or between
};

// A canvas below another canvas is part of it (it sorts and scales with it) unless it sets
// `overrideSorting`, which gives its subtree its own `sortOrder` within the root canvas.
// Canvas points are the root's own space: canvas units, origin at the centre, y up.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // The camera of ScreenSpaceCamera (and the event camera of WorldSpace); without one a
    // screen-space canvas behaves as an overlay.
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortOrder = 0;
    bool overrideSorting = false;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the screen's width to the reference width, 1 the heights, between blends them.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // Pixels per canvas unit of this canvas's root.
    float ScaleFactor();
    // The screen pixels a screen-space canvas covers (its camera's rectangle, or the screen).
    Rect ScreenArea();
    // Width and height in canvas units.
    Vec2 Size();
    // The camera events are seen through: none for an overlay.
    Camera* EventCamera();

    // Places the root's Transform and sizes its rectangle for the current screen.
    void Layout();

    // A ray through a screen point (pixels, origin bottom-left) in world space. Overlay rays start
    // at z = 0 and run along +z; camera rays start at the camera.
    Ray ScreenPointToRay(Vec2 screen);
    // Whether a hit `distance` along a ray of this canvas counts (not behind a camera).
    bool AcceptsDistance(float distance);
    // False when the ray misses the canvas plane.
    bool ScreenToCanvasPoint(Vec2 screen, Vec2& canvasPoint);
    Vec2 WorldToScreenPoint(Vec3 world);
    Vec2 CanvasToScreenPoint(Vec2 canvasPoint);
    // Viewport points run 0..1 from the bottom-left of the canvas.
    Vec2 ViewportToCanvasPoint(Vec2 viewport);
    Vec2 CanvasToViewportPoint(Vec2 canvasPoint);

    RectTransform& GetRectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Camera* ScreenCamera();
};

}  // namespace engine
