// The Sprite and SpriteAtlas data assets and the SpriteRenderer component.
#include "engine/render/internal/type_registration.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"

namespace engine::render_types {

namespace {

// One sprite of an atlas file.
struct SpriteDefinition {
    std::string name;
    Vec4 rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

// Attached to the texture, rect and pixelsPerUnit members, since the verdict needs them together
// and one read on its own proves nothing. The check is queued as a fixup instead of running at
// once, and a file that sets all three queues it three times. The fixup holds the sprite by
// reference, so the sprite must still exist when the fixups run.
void CheckSpriteLater(Sprite& s, const Json&, LoadContext& c) {
    c.AddFixup([&s](LoadContext& later) {
        std::string problem = s.Problem();
        if (!problem.empty()) later.Fail("sprite " + problem);
    });
}

void RegisterSprites() {
    CustomType<Sprite>("Sprite")
        .Member("name", &Sprite::name)
        .Member("texture", &Sprite::texture, CheckSpriteLater)
        .Member("rect", &Sprite::rect, CheckSpriteLater)
        .Member("pivot", &Sprite::pivot)
        .Member("pixelsPerUnit", &Sprite::pixelsPerUnit, CheckSpriteLater)
        .Register();
    CustomType<SpriteAtlas>("SpriteAtlas")
        .Member("texture", &SpriteAtlas::texture)
        .Field(
            "sprites",
            [](SpriteAtlas& atlas, const Json& v, LoadContext& c) {
                // The entries are parsed into plain definitions first, because a Sprite needs the
                // atlas texture, which may not be set yet at this point.
                std::vector<SpriteDefinition> list;
                ReadValue(v, list, c);
                // The list is captured by copy, as the local one is gone by the time the fixup
                // runs; the atlas is only referenced.
                c.AddFixup([&atlas, list](LoadContext& later) {
                    if (!atlas.texture) later.Fail("an atlas needs \"texture\"");
                    for (size_t i = 0; i < list.size(); ++i) {
                        const SpriteDefinition& d = list[i];
                        // Errors name the entry by its zero-based index, so the third sprite is
                        // reported as sprites[2].
                        later.field = "sprites[" + std::to_string(i) + "]";
                        if (d.name.empty()) later.Fail("every sprite needs a name");
                        auto sprite =
                            std::make_shared<Sprite>(atlas.texture, d.rect, d.pivot, d.pixelsPerUnit);
                        sprite->name = d.name;
                        if (std::string problem = sprite->Problem(); !problem.empty()) {
                            later.Fail("sprite '" + d.name + "': " + problem);
                        }
                        // A false result from Add is reported as a repeated name, so two entries
                        // of one atlas cannot share one.
                        if (!atlas.Add(sprite)) later.Fail("sprite '" + d.name + "' appears twice");
                    }
                });
            },
            [](const SpriteAtlas& atlas) {
                // Writes the same four keys that SpriteDefinition reflects, so the output can be
                // read back. The texture is left out of each entry because the atlas holds it once
                // for them all.
                Json out = Json::array();
                for (const auto& s : atlas.Sprites()) {
                    out.push_back({{"name", s->name},
                                   {"rect", WriteValue(s->rect)},
                                   {"pivot", WriteValue(s->pivot)},
                                   {"pixelsPerUnit", s->pixelsPerUnit}});
                }
                return out;
            })
        .Register();
}

}  // namespace

void RegisterSpriteTypes() {
    // Gives ReadValue the keys for an atlas entry; renaming one here means renaming it in the
    // atlas writer too.
    Reflect<SpriteDefinition>("SpriteDefinition")
        .Field("name", &SpriteDefinition::name)
        .Field("rect", &SpriteDefinition::rect)
        .Field("pivot", &SpriteDefinition::pivot)
        .Field("pixelsPerUnit", &SpriteDefinition::pixelsPerUnit);
    RegisterSprites();
    Reflect<SpriteRenderer> renderer("SpriteRenderer");
    // The fields shared by renderers go in first and the sprite's own are chained on. The cached
    // quad and its key stay unlisted, being derived from these.
    RenderReflection::RendererFields(renderer)
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine::render_types
