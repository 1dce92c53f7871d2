// A rectangle of a texture drawn as a flat picture: UI icons, emoji bubbles, world-space bars.
#pragma once

#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// Rectangles are x, y, width, height in texture pixels from the texture's bottom-left corner.
class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, Vec4 rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);

    std::string name;
    std::shared_ptr<Texture> texture;
    Vec4 rect;               // a zero width or height means the whole texture
    Vec2 pivot{0.5f, 0.5f};  // the sprite's origin as a fraction of its rectangle
    float pixelsPerUnit = 100.0f;

    // The rectangle in pixels, with the whole-texture default applied.
    Vec4 TextureRect() const;
    // u0, v0, u1, v1 of the rectangle.
    Vec4 UvRect() const;
    // Width and height in world units.
    Vec2 Size() const;
    // Empty when the rectangle lies inside the texture; otherwise what is wrong.
    std::string Problem() const;
};

}  // namespace engine
