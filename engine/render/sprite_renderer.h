// Draws a sprite as a quad in the 3D view (emoji bubbles, health bars).
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// The quad lies on the object's x-y plane facing -z, sized by the sprite's pixels per unit and
// placed by its pivot; `color` tints it through the vertex colours.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    const Mesh* SharedGeometry() const override;
    const Texture* MainTextureOverride() const override;
    DefaultMaterialKind DefaultMaterial() const override { return DefaultMaterialKind::Sprite; }

private:
    struct Key {
        const Sprite* sprite = nullptr;
        Vec4 rect;
        Vec2 pivot;
        float pixelsPerUnit = 0;
        int textureWidth = 0, textureHeight = 0;
        Color color;
        bool flipX = false, flipY = false;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;

    mutable Mesh quad;
    mutable Key built;
    mutable bool hasBuilt = false;
};

}  // namespace engine
