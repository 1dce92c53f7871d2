/*
 * Puts the current theme's textures and hair colours on those renderers that are set. Creation and
 * a theme change run the same method, which looks the theme up afresh each time, so a repeated
 * call just writes the values again.
 */
#include "game/economy/character_theme.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

void CharacterTheme::Awake() {
    OnChangeTheme();
}

void CharacterTheme::OnChangeTheme() {
    if (!shopData) return;
    // GetCurrentTheme throws on an empty list, so that case is logged and left before the call.
    if (shopData->listTheme.empty()) {
        engine::Log::Error("CharacterTheme on " + GetSceneObject().Name() + ": the shop data has no theme");
        return;
    }
    const ShopDataItem& theme = shopData->GetCurrentTheme();
    if (engine::Renderer* body = bodyRender.Get()) {
        std::vector<std::shared_ptr<engine::Material>> materials = body->GetMaterials();
        // Slot 0 is the body and slot 1 the head; a slot the mesh lacks is passed over.
        if (materials.size() > 0) materials[0]->SetTexture(MAIN_TEXTURE, theme.textureBody);
        if (materials.size() > 1) materials[1]->SetTexture(MAIN_TEXTURE, theme.textureHead);
    }
    if (engine::Renderer* eyes = eyesRender.Get())
        eyes->GetMaterial()->SetTexture(MAIN_TEXTURE, theme.textureHead);
    if (engine::Renderer* hair = hairdRender.Get()) {
        const std::shared_ptr<engine::Material> material = hair->GetMaterial();
        material->SetColor(COLOR, theme.hairColor);
        material->SetColor(SHADE_COLOR, theme.hairColorShadow);
    }
}
