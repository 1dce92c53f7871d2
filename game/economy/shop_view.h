// The shop: the character themes as a row of columns of two theme buttons each, over a close-up
// of the showcase character.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/btn_shop_item.h"
#include "game/economy/shop_data.h"
#include "game/ui/ui_view.h"

class HUDView;

// Pushed by the HUD's shop button on FOREGROUND, which hands itself over as hudView. The columns
// are built once, at creation (so every opening rebuilds them): themes 0 and 1 share the first
// column, 2 and 3 the second, and so on. While enabled the showcase character stands in its shop
// close-up. A press of a theme button buys or wears the theme (ThemeOwnership), after which every
// button shows what its press now does. The close button closes once.
class ShopView : public UIView {
public:
    static constexpr float COLUMN_WIDTH = 280;

    std::shared_ptr<engine::Template> shopColumnTemplate;
    std::shared_ptr<ShopData> shopData;
    engine::Ref<engine::RectTransform> tfContent;
    engine::Ref<HUDView> hudView;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClose() override;

    // The theme buttons built, in list order.
    const std::vector<engine::Ref<BtnShopItem>>& Buttons() const { return buttons; }
    void OnThemePressed(int index);

private:
    void BuildColumns();
    void AddButton(BtnShopItem* button);
    void Place(engine::SceneObject& column, int index) const;
    void ShowOwnership();

    std::vector<engine::Ref<BtnShopItem>> buttons;
    bool closed = false;
};

namespace GeneralGame {
void RegisterShopViewTypes();
}  // namespace GeneralGame
