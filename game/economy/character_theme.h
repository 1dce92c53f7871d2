// Dresses a character in the current theme: body and head textures, hair colours.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "game/economy/shop_data.h"

// Applied at creation (so a runner made for a new level wears the theme chosen before it) and on
// OnChangeTheme (the showcase listens to the shop's ChangeThemeEvent). Writes only this
// character's own material copies, never the shared materials.
class CharacterTheme : public engine::Component {
public:
    static constexpr const char* MAIN_TEXTURE = "_MainTexture";
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* SHADE_COLOR = "_SColor";

    engine::Ref<engine::Renderer> bodyRender;  // materials: body, head
    engine::Ref<engine::Renderer> eyesRender;
    engine::Ref<engine::Renderer> hairdRender;
    std::shared_ptr<ShopData> shopData;

    void Awake() override;
    void OnChangeTheme();
};
