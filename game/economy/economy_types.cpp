#include "game/economy/economy_types.h"

#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "game/economy/auto_fly_item.h"
#include "game/economy/flyer_manager.h"
#include "game/economy/in_game_money.h"
#include "game/economy/meta_controller.h"
#include "game/economy/money_animation.h"
#include "game/economy/money_update.h"
#include "game/platform/platform_types.h"

namespace GeneralGame {

void RegisterEconomyTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    Quillo::RegisterPlatformTypes();
    engine::EnumNames::Register<ITEM_TYPE>({{"WATER", ITEM_TYPE::WATER}, {"CASH", ITEM_TYPE::CASH}});
    engine::Reflect<MetaController>("MetaController")
        .Field("MoneyChangeEvent", &MetaController::MoneyChangeEvent)
        .Field("OutofMoney", &MetaController::OutofMoney)
        .Method("NotEnoughMoney", &MetaController::NotEnoughMoney);
    engine::Reflect<MoneyUpdate>("MoneyUpdate")
        .Field("txtMoney", &MoneyUpdate::txtMoney)
        .Field("_outOfMoney", &MoneyUpdate::_outOfMoney)
        .Method("OnUpdateMoney", &MoneyUpdate::OnUpdateMoney)
        .Method("OnNotEnougMoney", &MoneyUpdate::OnNotEnougMoney);
    engine::Reflect<InGameMoney>("InGameMoney")
        .Field("_animator", &InGameMoney::_animator)
        .Method("OnMoneyChange", &InGameMoney::OnMoneyChange)
        .Method("OnAnimationDone", &InGameMoney::OnAnimationDone);
    engine::Reflect<FlyerManager>("FlyerManager")
        .Field("totalFlyer", &FlyerManager::totalFlyer)
        .Field("canvasRect", &FlyerManager::canvasRect)
        .Field("flyItemTemplate", &FlyerManager::flyItemTemplate)
        .Field("HUDIconsTransform", &FlyerManager::HUDIconsTransform);
    engine::Reflect<AutoFlyItem>("AutoFlyItem")
        .Field("randomDistance", &AutoFlyItem::randomDistance)
        .Field("timer", &AutoFlyItem::timer)
        .Field("spritePacks", &AutoFlyItem::spritePacks);
    engine::Reflect<MoneyAnimation>("MoneyAnimation").Field("tfRect", &MoneyAnimation::tfRect);
}

}  // namespace GeneralGame
