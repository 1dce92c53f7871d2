/*
 * Makes the user interface classes known to the reflection registry, so that their fields and
 * methods can be reached by name. RegisterUITypes is the way in: its first call registers the
 * engine's render, animation and UI types, then the UIView base, the economy types and UIManager,
 * and last the widgets and the screens through their own registration functions. Later calls
 * return at the guard and change nothing.
 */
#include "game/ui/ui_types.h"

#include "engine/anim/anim_types.h"
#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_types.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "game/core/game.h"
#include "game/economy/economy_types.h"
#include "game/ui/animation_event_trigger.h"
#include "game/ui/att_view.h"
#include "game/ui/btn_rv.h"
#include "game/ui/cloumn_items.h"
#include "game/ui/customize_button.h"
#include "game/ui/debug_view.h"
#include "game/ui/emoji.h"
#include "game/ui/hud_view.h"
#include "game/ui/languages_view.h"
#include "game/ui/progress_text.h"
#include "game/ui/rate_view.h"
#include "game/ui/result_icon.h"
#include "game/ui/result_view.h"
#include "game/ui/setting_view.h"
#include "game/ui/status_image.h"
#include "game/ui/text_notification_item.h"
#include "game/ui/top_money_controller.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_view.h"
#include "game/ui/update_view.h"
#include "game/ui/views_sample.h"
#include "game/ui/win_view.h"

namespace GeneralGame {

namespace {

// Has no guard against repetition and relies on its one caller, RegisterUITypes, for that. These
// classes go straight to engine::Reflect instead of ReflectView, so UIView's fields and hooks are
// not added to them here.
void RegisterWidgetTypes() {
    // Each string is independent of the member pointer beside it: renaming a C++ member leaves the
    // registered name as it was, while changing a string breaks any lookup that still uses the old
    // one.
    engine::Reflect<CustomizeButton>("CustomizeButton")
        .Field("CustomButton", &CustomizeButton::CustomButton)
        .Field("ButtonIcon", &CustomizeButton::ButtonIcon)
        .Field("statusIcon", &CustomizeButton::statusIcon)
        .Field("statusColor", &CustomizeButton::statusColor)
        .Field("sttColor", &CustomizeButton::sttColor)
        .Field("isDirty", &CustomizeButton::isDirty)
        .Method("OnButtonPressed", &CustomizeButton::OnButtonPressed)
        .Method("SetEnable", &CustomizeButton::SetEnable);
    engine::Reflect<BtnRV>("BtnRV")
        .Field("objLoading", &BtnRV::objLoading)
        .Field("objVideo", &BtnRV::objVideo)
        .Field("canClick", &BtnRV::canClick)
        .Method("OnClick", &BtnRV::OnClick)
        .Method("OnRVUpdate", &BtnRV::OnRVUpdate)
        .Method("OnRewardedResponse", &BtnRV::OnRewardedResponse);
    engine::Reflect<StatusImage>("StatusImage")
        .Field("objActive", &StatusImage::objActive)
        .Field("objInActive", &StatusImage::objInActive)
        .Method("OnSetActive", &StatusImage::OnSetActive);
    engine::Reflect<TextNotificationItem>("TextNotificationItem")
        .Field("txtNotification", &TextNotificationItem::txtNotification);
    engine::Reflect<AnimationEventTrigger>("AnimationEventTrigger")
        .Field("actionEvent", &AnimationEventTrigger::actionEvent)
        .Method("TriggerEvent", &AnimationEventTrigger::TriggerEvent);
    engine::Reflect<ProgressText>("ProgressText")
        .Method("Show", &ProgressText::Show)
        .Method("Hide", &ProgressText::Hide);
    // For this class and the next only the type name is registered; no field or method is exposed
    // here.
    engine::Reflect<CloumnItems>("CloumnItems");
    engine::Reflect<TopMoneyController>("TopMoneyController");
    engine::Reflect<ResultIcon>("ResultIcon").Method("FinishPlayAnimation", &ResultIcon::FinishPlayAnimation);
}

}  // namespace

void RegisterUITypes() {
    // RegisterViewsSampleTypes, RegisterUpdateViewTypes and RegisterWinViewTypes do not check for
    // repeats themselves, so this guard is what keeps them to one run when they are reached from
    // here.
    if (!engine::FirstCallOf<&RegisterUITypes>()) return;

    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    engine::RegisterUiTypes();
    // Also registers the layer names, ahead of ViewsSampleStep, which has a layer field.
    // ReflectView calls this again for the screens that use it, and those calls return early
    // because UIView is already in the registry.
    RegisterUIViewType();
    RegisterEconomyTypes();
    engine::Reflect<UIManager>("UIManager")
        .Field("uiCamera", &UIManager::uiCamera)
        .Field("LayerTransforms", &UIManager::LayerTransforms)
        .Field("pConfetti", &UIManager::pConfetti)
        .Field("transitionOverlay", &UIManager::transitionOverlay)
        .Method("TriggerConfetti", &UIManager::TriggerConfetti)
        .Method("ShowBackground", &UIManager::ShowBackground)
        .Method("HideBackground", &UIManager::HideBackground)
        .Method("OnClickButton", &UIManager::OnClickButton)
        .Method("OnCloseButton", &UIManager::OnCloseButton);
    RegisterViewsSampleTypes();
    RegisterWidgetTypes();
    RegisterHUDViewTypes();
    RegisterSettingViewTypes();
    RegisterLanguagesViewTypes();
    RegisterRateViewTypes();
    RegisterUpdateViewTypes();
    RegisterATTViewTypes();
    RegisterResultViewTypes();
    RegisterWinViewTypes();
    RegisterDebugViewTypes();
    RegisterEmojiTypes();
}

}  // namespace GeneralGame
