// One theme button of the shop: the theme's avatar and price.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/economy/shop_data_item.h"

// OnSetData shows the theme as the data has it; ShowOwnership then tells the player what a press
// does: wear (owned, objOwned shown; objWorn on the worn one) or buy (the price a press pays).
class BtnShopItem : public engine::Component {
public:
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Label> txtPrice;
    engine::Ref<engine::SceneObject> objPrice;  // the price and its coin; may be absent
    engine::Ref<engine::SceneObject> objOwned;  // may be absent
    engine::Ref<engine::SceneObject> objWorn;   // may be absent
    // Run with ID after the log line; set by the shop.
    std::function<void(int)> onPressed;

    void OnSetData(const ShopDataItem& data, int id);
    void ShowOwnership(bool owned, bool worn, int price);
    void OnClickMe();
    void OnClickedEventListener(int /*value*/) {}

    int GetID() const { return ID; }

private:
    int ID = 0;
};
