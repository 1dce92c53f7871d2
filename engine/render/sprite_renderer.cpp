#include "engine/render/sprite_renderer.h"

namespace engine {

SpriteRenderer::Key SpriteRenderer::CurrentKey() const {
    Key k;
    k.sprite = sprite.get();
    if (sprite) {
        k.rect = sprite->rect;
        k.pivot = sprite->pivot;
        k.pixelsPerUnit = sprite->pixelsPerUnit;
        if (sprite->texture) {
            k.textureWidth = sprite->texture->Width();
            k.textureHeight = sprite->texture->Height();
        }
    }
    k.color = color;
    k.flipX = flipX;
    k.flipY = flipY;
    return k;
}

const Mesh* SpriteRenderer::SharedGeometry() const {
    if (!sprite || !sprite->texture) return nullptr;
    Key key = CurrentKey();
    if (hasBuilt && key == built) return &quad;
    Vec2 size = sprite->Size();
    float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
    Vec4 uv = sprite->UvRect();
    float u0 = flipX ? uv.z : uv.x, u1 = flipX ? uv.x : uv.z;
    float v0 = flipY ? uv.w : uv.y, v1 = flipY ? uv.y : uv.w;
    quad.Clear();
    quad.name = "Sprite " + sprite->name;
    quad.SetVertices({{left, bottom, 0},
                      {left, bottom + size.y, 0},
                      {left + size.x, bottom + size.y, 0},
                      {left + size.x, bottom, 0}});
    quad.SetNormals(std::vector<Vec3>(4, Vec3{0, 0, -1}));
    quad.SetUV({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    quad.SetColors(std::vector<Color>(4, color));
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    built = key;
    hasBuilt = true;
    return &quad;
}

const Texture* SpriteRenderer::MainTextureOverride() const {
    return sprite && sprite->texture ? sprite->texture.get() : nullptr;
}

}  // namespace engine
