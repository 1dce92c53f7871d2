/*
 * Chooses the sprite to show and turns rectangle, proportions and fill settings into one call to
 * AddFilledRect. The same sprite lookup serves drawing and native sizing. Without a sprite, the
 * mesh covers the rectangle with the full 0..1 texture range.
 */
#include "engine/ui/image.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/internal/image_fill.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

// The part of `rect` a picture of `aspect` (width / height) covers when fitted inside, placed by `pivot`.
Rect FitAspect(const Rect& rect, float aspect, Vec2 pivot) {
    if (aspect <= 0 || rect.height <= 0) return rect;
    Rect fitted = rect;
    // A square picture (aspect 1) in a 200 x 100 rectangle becomes 100 wide; pivot.x 0.5 moves it
    // right by half the spare 100, so 50.
    if (aspect > rect.width / rect.height) {
        fitted.height = rect.width / aspect;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    } else {
        fitted.width = rect.height * aspect;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    }
    return fitted;
}
}  // namespace

std::shared_ptr<Sprite> Image::ActiveSprite() const {
    if (sprite) return sprite;
    if (spriteName.empty()) return nullptr;
    if (spriteAtlas) {
        if (auto found = spriteAtlas->Find(spriteName)) return found;
    }
    return SpriteAtlases::FindSprite(spriteName);
}

void Image::SetNativeSize() {
    std::shared_ptr<Sprite> active = ActiveSprite();
    if (!active) return;
    Vec4 pixels = active->TextureRect();
    // At 50 pixels per unit this gives 2, so a sprite 64 pixels wide becomes 128 canvas units
    // wide.
    float unitsPerPixel =
        active->pixelsPerUnit > 0 ? REFERENCE_PIXELS_PER_UNIT / active->pixelsPerUnit : 1.0f;
    RectTransform& rect = GetRectTransform();
    // With both anchors at one point there is no stretched span, so sizeDelta alone is the size.
    rect.anchorMax = rect.anchorMin;
    rect.sizeDelta = {pixels.z * unitsPerPixel, pixels.w * unitsPerPixel};
}

void Image::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    RectTransform& rectTransform = GetRectTransform();
    Rect rect = rectTransform.LocalRect();
    std::shared_ptr<Sprite> active = ActiveSprite();
    Vec4 uv{0, 0, 1, 1};
    if (active) {
        uv = active->UvRect();
        Vec4 pixels = active->TextureRect();
        if (preserveAspect && pixels.w > 0) rect = FitAspect(rect, pixels.z / pixels.w, rectTransform.pivot);
    }
    ui_internal::FillSpec fill;
    fill.method = fillMethod;
    // A Simple image is drawn whole whatever fillAmount holds.
    fill.amount = imageType == ImageType::Filled ? Clamp01(fillAmount) : 1.0f;
    fill.origin = fillOrigin;
    fill.clockwise = fillClockwise;
    ui_internal::AddFilledRect(rect, uv, DrawColor(), fill, mesh);
}

}  // namespace engine
