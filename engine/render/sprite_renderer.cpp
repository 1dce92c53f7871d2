/*
 * Builds a single quad for the sprite and keeps it until something it was built from changes.
 * SharedGeometry takes a fresh Key on each call with a textured sprite and rebuilds only when it
 * differs from the stored one. The texture is handed over separately, by MainTextureOverride.
 */
#include "engine/render/sprite_renderer.h"

#include <array>

namespace engine {

SpriteRenderer::Key SpriteRenderer::CurrentKey() const {
    Key k;
    k.sprite = sprite.get();
    if (sprite) {
        k.rect = sprite->rect;
        k.pivot = sprite->pivot;
        k.pixelsPerUnit = sprite->pixelsPerUnit;
        // The texture's size counts because the UVs, and the quad's size when the rectangle
        // defaults to the whole texture, are derived from it.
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
    // A 2 x 1 sprite with pivot 0.5, 0 spans x from -1 to 1 and y from 0 to 1.
    float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
    Vec4 uv = sprite->UvRect();
    // Flipping swaps texture coordinates and leaves the corners in place, so the pivot and the
    // triangles' winding are unaffected.
    float u0 = flipX ? uv.z : uv.x, u1 = flipX ? uv.x : uv.z;
    float v0 = flipY ? uv.w : uv.y, v1 = flipY ? uv.y : uv.w;
    // Into the storage the quad already has: a sprite whose colour is animated rebuilds it often.
    const std::array<Vec3, 4> vertices{{{left, bottom, 0},
                                        {left, bottom + size.y, 0},
                                        {left + size.x, bottom + size.y, 0},
                                        {left + size.x, bottom, 0}}};
    const std::array<Vec3, 4> normals{{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}};
    const std::array<Vec2, 4> uvs{{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}};
    const std::array<Color, 4> colors{color, color, color, color};
    const std::array<uint32_t, 6> triangles{0, 1, 2, 0, 2, 3};
    quad.Clear();
    quad.name.assign("Sprite ").append(sprite->name);
    quad.CopyVertices(vertices);
    quad.CopyNormals(normals);
    quad.CopyUV(uvs);
    quad.CopyColors(colors);
    quad.CopyTriangles(triangles);
    built = key;
    hasBuilt = true;
    return &quad;
}

const Texture* SpriteRenderer::MainTextureOverride() const {
    return sprite && sprite->texture ? sprite->texture.get() : nullptr;
}

}  // namespace engine
