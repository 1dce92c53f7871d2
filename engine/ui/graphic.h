// Base of everything a canvas draws (images, labels): colour, pointer hits, geometry.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Canvas;
class RectTransform;

struct GraphicHit {
    Vec3 worldPosition;
    Vec3 worldNormal;  // facing the viewer
    float distance = 0;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether pointer events stop at this graphic; a false one lets them through to what is under.
    bool raycastTarget = true;
    // Multiplies `color` when drawing; set by a button's or toggle's state, not saved in data.
    Color tint = Color::White();

    RectTransform& GetRectTransform();
    Canvas* GetCanvas() const;
    // `color` times `tint`, its alpha also times the alpha of the canvas groups above.
    Color DrawColor() const;

    // Whether the pointer at `screen` (pixels, origin bottom-left) lands on this graphic: the ray of
    // its canvas meets its plane inside its rectangle and inside every rect mask above it. Says
    // nothing of raycastTarget, activity or groups; the event system checks those.
    bool Raycast(Vec2 screen, GraphicHit& hit);

    // The triangles to draw, in local space, coloured with DrawColor().
    virtual void BuildMesh(UiMesh& mesh);

    void Awake() override;
};

}  // namespace engine
