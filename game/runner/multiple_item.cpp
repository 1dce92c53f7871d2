/*
 * Sets up a platform's look from its ID when the level begins: colour, label text and a random
 * sideways offset for its parts. The explosion object waits for OnMultiple to switch it on.
 */
#include "game/runner/multiple_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace Drizzle {

void MultipleItem::BeginLevel() {
    LevelItem::BeginLevel();
    UpdateInformation();
}

void MultipleItem::UpdateInformation() {
    if (!colorList.empty() && ID >= 0) {
        // Colours repeat when the ID runs past the list: ID 7 with 5 colours takes index 2. A
        // negative ID keeps the existing colour.
        const engine::Color& color = colorList[static_cast<size_t>(ID) % colorList.size()];
        for (auto& renderer : platformRender)
            if (renderer) renderer->SetMaterialColor("_Color", color);
    }
    const std::string text = "x" + std::to_string(ID + 2);
    for (auto& label : txtPosition) {
        if (!label) continue;
        label->GetSceneObject().SetActive(true);
        label->SetText(text);
        label->color = engine::Color::White();
    }
    for (auto& platform : tfPlatform) {
        if (!platform) continue;
        engine::Transform& placed = platform->GetTransform();
        engine::Vec3 local = placed.LocalPosition();
        // Each part draws its own offset between -1.5 and 1.5, so the parts need not line up.
        local.x = engine::Random::Range(-PLATFORM_SPREAD_X, PLATFORM_SPREAD_X);
        placed.SetLocalPosition(local);
    }
}

// Returns the multiplier shown on the label, not the raw field: ID 3 gives 5.
int32_t MultipleItem::GetID() const {
    engine::Log::Error(GetSceneObject().Name());
    return ID + 2;
}

void MultipleItem::OnMultiple() {
    if (objExplode) objExplode->SetActive(true);
}

}  // namespace Drizzle
