/*
 * Fills one shop button and reports presses by ID. The helpers skip a reference with no live
 * object, so optional parts may be left unset.
 */
#include "game/economy/btn_shop_item.h"

#include <string>

#include "engine/core/log.h"

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(shown);
}

void SetPrice(const engine::Ref<engine::Label>& label, int price) {
    if (engine::Label* live = label.Get()) live->SetText(std::to_string(price));
}
}  // namespace

void BtnShopItem::OnSetData(const ShopDataItem& data, int id) {
    if (engine::Image* avatar = imgAvatar.Get()) avatar->SetSprite(data.avatar);
    SetPrice(txtPrice, data.price);
    ID = id;
}

void BtnShopItem::ShowOwnership(bool owned, bool worn, int price) {
    SetShown(objPrice, !owned);
    // Worn takes precedence: with both flags true, objWorn shows and objOwned stays hidden.
    SetShown(objOwned, owned && !worn);
    SetShown(objWorn, worn);
    // Replaces the price that OnSetData took from the data.
    if (!owned) SetPrice(txtPrice, price);
}

void BtnShopItem::OnClickMe() {
    engine::Log::Error("Click " + std::to_string(ID));
    if (onPressed) onPressed(ID);
}
