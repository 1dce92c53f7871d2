/*
 * Keeps a rewarded-video button in step with the platform facade and turns a watched video into
 * its owner's callback. Enabling reads the facade's readiness once and then listens for loads, so
 * a video that is already there and one that arrives later both end with isRVready true. A click
 * spends that flag and gives the facade OnRewardReturn, which brings back the loading look and
 * passes the result on.
 */
#include "game/ui/btn_rv.h"

#include "game/core/game_system.h"
#include "game/platform/game_application.h"
#include "game/platform/tracking_manager.h"
#include "game/ui/ui_manager.h"

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(shown);
}

bool CheatActive() {
    GeneralGame::GameSystem* system = GeneralGame::GameSystem::Instance();
    return Quillo::GameApplication::Instance() && system && system->IsCheatActive();
}
}  // namespace

void BtnRV::OnEnable() {
    isRVready = false;
    SetShown(objLoading, false);
    SetShown(objVideo, false);
    Quillo::GameApplication* facade = Quillo::GameApplication::Instance();
    if (facade && facade->IsRewardedVideoReady()) {
        SetShown(objVideo, true);
        isRVready = true;
    } else {
        SetShown(objLoading, true);
    }
    // OnDisable binds the same object and method again to unregister, so the two bindings have to
    // change together.
    if (facade) facade->RegisterRewardedLoadedCallback(Quillo::Delegate<>::Bind(this, &BtnRV::OnRVUpdate));
}

void BtnRV::OnDisable() {
    if (Quillo::GameApplication* facade = Quillo::GameApplication::Instance())
        facade->UnregisterRewardedLoadedCallback(Quillo::Delegate<>::Bind(this, &BtnRV::OnRVUpdate));
}

void BtnRV::OnRVUpdate() {
    SetShown(objVideo, true);
    SetShown(objLoading, false);
    isRVready = true;
}

void BtnRV::ShowLoading() {
    SetShown(objVideo, false);
    SetShown(objLoading, true);
}

void BtnRV::OnClick() {
    if (!canClick) return;
    // Comes before the readiness test, so cheat mode needs no loaded video and leaves isRVready as
    // it was.
    if (CheatActive()) {
        ShowLoading();
        if (clickCallback) clickCallback();
        return;
    }
    Quillo::GameApplication* facade = Quillo::GameApplication::Instance();
    if (!isRVready || !facade) return;
    isRVready = false;
    if (UIManager* views = UIManager::Instance()) views->OnClickButton();
    facade->ShowRewardedVideo(Quillo::Delegate<bool>::Bind(this, &BtnRV::OnRewardReturn));
}

void BtnRV::OnRewardReturn(bool isDone) {
    ShowLoading();
    if (Quillo::TrackingManager* tracking = Quillo::TrackingManager::Instance())
        tracking->SendEvent("RV_COMPLETE_BTN_REWARED");
    if (isDone && clickCallback) clickCallback();
}
