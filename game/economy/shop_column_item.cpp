/*
 * Hides both slots when the column is enabled and brings a slot back once it is given a theme.
 */
#include "game/economy/shop_column_item.h"

#include "engine/core/scene_object.h"

namespace {
void Hide(const engine::Ref<BtnShopItem>& slot) {
    if (BtnShopItem* live = slot.Get()) live->GetSceneObject().SetActive(false);
}
}  // namespace

// A column must be enabled before it is filled, or this would hide the filled slots again.
void ShopColumnItem::OnEnable() {
    Hide(btnShop1);
    Hide(btnShop2);
}

void ShopColumnItem::Setup(const engine::Ref<BtnShopItem>& slot, const ShopDataItem& data, int id) {
    BtnShopItem* live = slot.Get();
    if (!live) return;
    live->GetSceneObject().SetActive(true);
    live->OnSetData(data, id);
}
