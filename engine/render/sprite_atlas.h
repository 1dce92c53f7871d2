// Named sprites cut from one texture, and the registry rich text looks sprites up in by name
// (`<sprite name="money">`).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteAtlas : public Asset {
public:
    std::shared_ptr<Texture> texture;

    // Refused (false) when a sprite of that name is already in the atlas.
    bool Add(std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> Find(std::string_view spriteName) const;
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites; }

private:
    std::vector<std::shared_ptr<Sprite>> sprites;
};

// The atlases of the current engine that name lookups search, in the order they were registered.
class SpriteAtlases {
public:
    static void Register(std::shared_ptr<SpriteAtlas> atlas);
    static void Unregister(const SpriteAtlas& atlas);
    // The first registered atlas's sprite of that name; none when no atlas has it.
    static std::shared_ptr<Sprite> FindSprite(std::string_view spriteName);
};

}  // namespace engine
