// A canvas picture: a sprite (or plain colour) stretched over the rectangle, optionally keeping
// the sprite's proportions or filled only part of the way (bars, gauges, radial timers).
#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Sprite;
class SpriteAtlas;

enum class ImageType { Simple, Filled };

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts, by method (the integer stored in fillOrigin):
//   Horizontal: 0 left, 1 right.          Vertical: 0 bottom, 1 top.
//   Radial90 (centre at a corner): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 (centre at an edge's middle): 0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (centre at the middle, first ray toward an edge): 0 bottom, 1 right, 2 top, 3 left.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    // Looked up in `spriteAtlas`, then in the registered sprite atlases, when `sprite` is none
    // (the same names rich text uses).
    std::string spriteName;
    std::shared_ptr<SpriteAtlas> spriteAtlas;
    ImageType imageType = ImageType::Simple;  // ("type" names the component in data)
    // Shrinks the drawn picture inside the rectangle to the sprite's proportions, placed by the pivot.
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;  // 0..1, Filled only
    bool fillClockwise = true;
    int fillOrigin = 0;

    // `sprite`, or the atlas sprite named `spriteName`; none for a plain colour.
    std::shared_ptr<Sprite> ActiveSprite() const;
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit, one pixel per canvas
    // unit); nothing without a sprite.
    void SetNativeSize();
    void SetFillAmount(float value) { fillAmount = Clamp01(value); }

    // The quad, or the filled part of it, with the sprite's texture coordinates.
    void BuildMesh(UiMesh& mesh) override;
};

}  // namespace engine
