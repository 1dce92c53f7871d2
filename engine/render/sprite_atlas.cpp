/*
 * Looks sprites up by name with linear scans, first through the render system's atlases in
 * registration order, then through each atlas's own list.
 */
#include "engine/render/sprite_atlas.h"

#include "engine/render/render_system.h"

namespace engine {

bool SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    // A null sprite is refused as well as a duplicate name.
    if (!sprite || Find(sprite->name)) return false;
    sprites.push_back(std::move(sprite));
    return true;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
    for (const auto& s : sprites)
        if (s->name == spriteName) return s;
    return nullptr;
}

void SpriteAtlases::Register(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    auto& list = RenderSystem::Get().Atlases();
    // Compared by pointer, so registering an atlas again keeps its earlier place in the search
    // order.
    for (const auto& a : list)
        if (a == atlas) return;
    list.push_back(std::move(atlas));
}

void SpriteAtlases::Unregister(const SpriteAtlas& atlas) {
    std::erase_if(RenderSystem::Get().Atlases(), [&atlas](const auto& a) { return a.get() == &atlas; });
}

std::shared_ptr<Sprite> SpriteAtlases::FindSprite(std::string_view spriteName) {
    for (const auto& atlas : RenderSystem::Get().Atlases())
        if (auto sprite = atlas->Find(spriteName)) return sprite;
    return nullptr;
}

}  // namespace engine
