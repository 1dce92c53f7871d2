// A column of the shop: two theme button slots, one above the other.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/economy/btn_shop_item.h"

class ShopColumnItem : public engine::Component {
public:
    engine::Ref<BtnShopItem> btnShop1;
    engine::Ref<BtnShopItem> btnShop2;

    // Both slots start hidden; the shop shows the ones it fills.
    void OnEnable() override;
    void OnSetupShop1(const ShopDataItem& data, int id) { Setup(btnShop1, data, id); }
    void OnSetupShop2(const ShopDataItem& data, int id) { Setup(btnShop2, data, id); }

private:
    static void Setup(const engine::Ref<BtnShopItem>& slot, const ShopDataItem& data, int id);
};
