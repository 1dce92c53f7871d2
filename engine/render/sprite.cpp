/*
 * Turns a sprite's pixel rectangle into texture coordinates and a world size. Both start from
 * TextureRect, so the whole-texture default is settled in one place.
 */
#include "engine/render/sprite.h"

#include <sstream>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> tex, Vec4 r, Vec2 p, float ppu)
    : texture(std::move(tex)), rect(r), pivot(p), pixelsPerUnit(ppu) {
}

Vec4 Sprite::TextureRect() const {
    if (rect.z > 0 && rect.w > 0) return rect;
    if (!texture) return {};
    return {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

Vec4 Sprite::UvRect() const {
    Vec4 r = TextureRect();
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0, 0, 1, 1};
    auto w = static_cast<float>(texture->Width());
    auto h = static_cast<float>(texture->Height());
    // On a 256 x 128 texture the rectangle 64, 32, 128, 64 gives 0.25, 0.25, 0.75, 0.75.
    return {r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h};
}

Vec2 Sprite::Size() const {
    Vec4 r = TextureRect();
    // Keeps the division below away from zero; Problem still reports such a value.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {r.z / ppu, r.w / ppu};
}

std::string Sprite::Problem() const {
    if (!texture) return "has no texture";
    if (pixelsPerUnit <= 0) return "pixelsPerUnit must be above 0";
    // Tests the raw rectangle, because TextureRect would replace a negative size with the whole
    // texture and hide it.
    if (rect.z < 0 || rect.w < 0) return "the rectangle has a negative size";
    Vec4 r = TextureRect();
    bool inside = r.x >= 0 && r.y >= 0 && r.x + r.z <= static_cast<float>(texture->Width()) &&
                  r.y + r.w <= static_cast<float>(texture->Height());
    if (inside) return {};
    std::ostringstream out;
    out << "the rectangle [" << r.x << ", " << r.y << ", " << r.z << ", " << r.w << "] leaves the "
        << texture->Width() << " x " << texture->Height() << " texture";
    return out.str();
}

}  // namespace engine
