/*
 * Describes the economy's types to the reflection registry, giving their fields and methods the
 * string names by which data refers to them. RegisterEconomyTypes is the way in: on its first call
 * it registers the platform types, the item names and the money and flyer components, then hands
 * over to RegisterShopTypes for the shop and the showcase character. Later calls do nothing.
 */
#include "game/economy/economy_types.h"

#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "game/economy/auto_fly_item.h"
#include "game/economy/btn_shop_item.h"
#include "game/economy/character_dancing.h"
#include "game/economy/character_theme.h"
#include "game/economy/flyer_manager.h"
#include "game/economy/in_game_money.h"
#include "game/economy/meta_controller.h"
#include "game/economy/money_animation.h"
#include "game/economy/money_update.h"
#include "game/economy/shop_column_item.h"
#include "game/economy/shop_data.h"
#include "game/economy/shop_view.h"
#include "game/platform/platform_types.h"

namespace GeneralGame {

namespace {

// Has no guard of its own; it relies on being called only from RegisterEconomyTypes, after that
// function's check.
void RegisterShopTypes() {
    engine::Reflect<ShopDataItem>("ShopDataItem")
        .Field("itemName", &ShopDataItem::itemName)
        .Field("ID", &ShopDataItem::ID)
        .Field("avatar", &ShopDataItem::avatar)
        .Field("price", &ShopDataItem::price)
        .Field("textureBody", &ShopDataItem::textureBody)
        .Field("textureHead", &ShopDataItem::textureHead)
        .Field("hairColor", &ShopDataItem::hairColor)
        .Field("hairColorShadow", &ShopDataItem::hairColorShadow);
    // Validate is hooked in here so that a theme list that is empty or uses an ID twice is refused
    // through the load context.
    engine::Reflect<ShopData>("ShopData")
        .Field("listTheme", &ShopData::listTheme)
        .Field("ChangeThemeEvent", &ShopData::ChangeThemeEvent)
        .Validate(&ShopData::Validate);
    engine::Reflect<BtnShopItem>("BtnShopItem")
        .Field("imgAvatar", &BtnShopItem::imgAvatar)
        .Field("txtPrice", &BtnShopItem::txtPrice)
        .Field("objPrice", &BtnShopItem::objPrice)
        .Field("objOwned", &BtnShopItem::objOwned)
        .Field("objWorn", &BtnShopItem::objWorn)
        .Method("OnClickMe", &BtnShopItem::OnClickMe)
        .Method("OnClickedEventListener", &BtnShopItem::OnClickedEventListener);
    engine::Reflect<ShopColumnItem>("ShopColumnItem")
        .Field("btnShop1", &ShopColumnItem::btnShop1)
        .Field("btnShop2", &ShopColumnItem::btnShop2);
    // OnChangeTheme takes no argument although ChangeThemeEvent carries a theme ID: the method
    // looks the worn theme up itself.
    engine::Reflect<CharacterTheme>("CharacterTheme")
        .Field("bodyRender", &CharacterTheme::bodyRender)
        .Field("eyesRender", &CharacterTheme::eyesRender)
        .Field("hairdRender", &CharacterTheme::hairdRender)
        .Field("shopData", &CharacterTheme::shopData)
        .Method("OnChangeTheme", &CharacterTheme::OnChangeTheme);
    RegisterShopViewTypes();
    RegisterCharacterDancingTypes();
}

}  // namespace

void RegisterEconomyTypes() {
    // The flag is set before the work starts, so even a call made from within one of the
    // registrations returns at once.
    static bool registered = false;
    if (registered) return;
    registered = true;

    Quillo::RegisterPlatformTypes();
    // The numeric values also index FlyerManager's HUDIconsTransform (WATER 0, CASH 1), so a new
    // kind needs an icon at the matching place.
    engine::EnumNames::Register<ITEM_TYPE>({{"WATER", ITEM_TYPE::WATER}, {"CASH", ITEM_TYPE::CASH}});
    // The price step and the storage keys are not listed, so they stay as the class sets them and
    // cannot be changed from data.
    engine::Reflect<MetaController>("MetaController")
        .Field("MoneyChangeEvent", &MetaController::MoneyChangeEvent)
        .Field("OutofMoney", &MetaController::OutofMoney)
        .Method("NotEnoughMoney", &MetaController::NotEnoughMoney);
    // Scene data binds events to these method names, so the spelling of OnNotEnougMoney has to
    // match on both sides.
    engine::Reflect<MoneyUpdate>("MoneyUpdate")
        .Field("txtMoney", &MoneyUpdate::txtMoney)
        .Field("_outOfMoney", &MoneyUpdate::_outOfMoney)
        .Method("OnUpdateMoney", &MoneyUpdate::OnUpdateMoney)
        .Method("OnNotEnougMoney", &MoneyUpdate::OnNotEnougMoney);
    engine::Reflect<InGameMoney>("InGameMoney")
        .Field("_animator", &InGameMoney::_animator)
        .Method("OnMoneyChange", &InGameMoney::OnMoneyChange)
        .Method("OnAnimationDone", &InGameMoney::OnAnimationDone);
    // The pool is left out because AwakeSingleton builds it from flyItemTemplate.
    engine::Reflect<FlyerManager>("FlyerManager")
        .Field("totalFlyer", &FlyerManager::totalFlyer)
        .Field("canvasRect", &FlyerManager::canvasRect)
        .Field("flyItemTemplate", &FlyerManager::flyItemTemplate)
        .Field("HUDIconsTransform", &FlyerManager::HUDIconsTransform);
    engine::Reflect<AutoFlyItem>("AutoFlyItem")
        .Field("randomDistance", &AutoFlyItem::randomDistance)
        .Field("timer", &AutoFlyItem::timer)
        .Field("spritePacks", &AutoFlyItem::spritePacks);
    // Only the rectangle is exposed; the burst distance of 300 and the flight time of 1 second are
    // private defaults.
    engine::Reflect<MoneyAnimation>("MoneyAnimation").Field("tfRect", &MoneyAnimation::tfRect);
    RegisterShopTypes();
}

}  // namespace GeneralGame
