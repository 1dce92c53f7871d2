/*
 * Shows the level's state and turns button presses into calls on the game flow, the ad facade and
 * the screen stack. The level side pushes values in through SetupLevel, OnUpdateWater and
 * OnStartPlay, and Update draws the gauge and level bar from the stored targets each frame. A
 * result passes through ShowResultIcon to OnEndResultIcon, which reports back to the flow. Resets
 * and skips may go through an ad first, so their effect sits in separate methods that serve as the
 * ad's callback. Parts that are absent are skipped.
 */
#include "game/ui/hud_view.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "game/audio/sound_system.h"
#include "game/core/game.h"
#include "game/core/game_system.h"
#include "game/economy/flyer_manager.h"
#include "game/economy/shop_view.h"
#include "game/platform/cross_promo.h"
#include "game/platform/game_application.h"
#include "game/platform/tracking_manager.h"
#include "game/ui/setting_view.h"
#include "game/ui/ui_manager.h"

namespace {

void PlaySound(SoundIDs id) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(id);
}

bool CheatActive() {
    GeneralGame::GameSystem* system = GeneralGame::GameSystem::Instance();
    // Without a game system cheat mode counts as off.
    return system && system->IsCheatActive();
}

// Called every frame for the warning: an object already as asked is left alone.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    engine::SceneObject* live = object.Get();
    if (live && live->ActiveSelf() != shown) live->SetActive(shown);
}

void SetFill(const engine::Ref<engine::Image>& image, float value) {
    if (engine::Image* live = image.Get()) live->SetFillAmount(value);
}

// A button whose screen is not in the build would do nothing: it is not shown.
void HideWithoutScreen(const engine::Ref<engine::SceneObject>& button, const char* screen) {
    if (button && !engine::Resources::Load<engine::Template>(screen)) button->SetActive(false);
}

void AppendNumber(std::string& out, int value) {
    // Sixteen characters are enough for a 32-bit int, whose longest form, -2147483648, takes 11,
    // so the conversion cannot run out of room.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    out.append(digits, result.ptr);
}

}  // namespace

void HUDView::SetText(const engine::Ref<engine::Label>& label, const std::string& value) {
    engine::Label* live = label.Get();
    if (live && live->text != value) live->SetText(value);
}

void HUDView::ShowLevelNumber(int number) {
    // Overwrites the shared textBuffer, so a caller must be done with its own text first, as
    // SetupLevel is.
    textBuffer.clear();
    AppendNumber(textBuffer, number);
    SetText(txtLevel, textBuffer);
}

void HUDView::SetupLevel(Base::Level* /*level*/) {
    Game* flow = game.Get();
    GeneralGame::GameSystem* system = GeneralGame::GameSystem::Instance();
    // The number is -1 when the flow, its level list or the system is absent, and the label then
    // reads "Level -1".
    const int number = flow && flow->HasLevelList() && system ? system->GetLevelNumber() : -1;
    textBuffer = "=====Start level number : ";
    AppendNumber(textBuffer, number);
    engine::Log::Info(textBuffer);
    textBuffer = "Level ";
    AppendNumber(textBuffer, number);
    SetText(levelText, textBuffer);
    ShowLevelNumber(number);
    SetFill(imgProgress, 0);
    // Lifts the lock that ShowResultIcon set, so the refresh button works again.
    lockedButtons = false;
}

void HUDView::ClearProgress() {
    SetFill(progressBar, 0);
}

void HUDView::SetProgress(float value) {
    SetFill(progressBar, std::clamp(value, 0.0f, 1.0f));
}

void HUDView::OnUpdateWater(float per, float perLevel) {
    nextPer = std::clamp(per, 0.0f, 1.0f);
    SetShown(objOutOfWater, per == 0);
    nextPercentLevel = std::clamp(perLevel, 0.0f, 1.0f);
    // Both values are made equal here, so the easing term in Update comes to zero: for 0.6 it
    // draws 0.6 + 0 * a, and the bar jumps to the new value.
    currentPercentLevel = nextPercentLevel;
}

void HUDView::OnStartPlay(bool isStart) {
    SetShown(objStart, !isStart);
    SetShown(objInGame, isStart);
    if (Quillo::CrossPromo* promo = Quillo::CrossPromo::Instance())
        promo->UpdateButton(crossPromo.Get(), true);
}

void HUDView::ShowResultIcon(bool isWin) {
    lockedButtons = true;
    ResultIcon* icon = resultIcon.Get();
    if (!icon) {
        // With no icon there is no animation end to wait for, so the flow is told at once;
        // otherwise it would never hear that the result is over.
        OnEndResultIcon();
        return;
    }
    icon->SetActive(true);
    icon->PlayAnimation(isWin);
}

void HUDView::OnEndResultIcon() {
    // Hidden before the flow is told, so whatever the flow starts next begins without the icon.
    if (ResultIcon* icon = resultIcon.Get()) icon->SetActive(false);
    if (Game* flow = game.Get()) flow->NotifyEndResult();
}

void HUDView::RefreshButtonPressed() {
    if (lockedButtons) return;
    PlaySound(SoundIDs::UI_RESET);
    Quillo::GameApplication* facade = Quillo::GameApplication::Instance();
    // With a facade the reset waits for the interstitial's callback. In cheat mode, or without a
    // facade, it runs straight away.
    if (facade && !CheatActive()) {
        facade->ShowInterstitial(Quillo::Delegate<>::Bind(this, &HUDView::ResetLevel));
        return;
    }
    ResetLevel();
}

void HUDView::ResetLevel() {
    if (Game* flow = game.Get()) flow->ResetLevel(true, false);
}

void HUDView::OnSkipButtonPressed() {
    PlaySound(SoundIDs::UI_ACCEPT);
    if (CheatActive()) {
        // Takes the same path as a watched video, so the checks on the flow and its state apply to
        // cheats as well.
        OnRewardedVideoReturn(true);
        return;
    }
    if (Quillo::TrackingManager* tracking = Quillo::TrackingManager::Instance())
        tracking->SendEvent("rv_skip_level");
    if (Quillo::GameApplication* facade = Quillo::GameApplication::Instance())
        facade->ShowRewardedVideo(Quillo::Delegate<bool>::Bind(this, &HUDView::OnRewardedVideoReturn));
}

void HUDView::OnRewardedVideoReturn(bool isSuccess) {
    Game* flow = game.Get();
    if (!flow || !isSuccess) return;
    // The level can end while the video is showing; a late reward must not turn that outcome into
    // a win.
    if (flow->state != Game::State::RUN) return;
    // Set before the state change, so code that reacts to RESULT already finds the win.
    flow->hasWon = true;
    flow->SetState(Game::State::RESULT);
}

// The settings and shop screens take this HUD into their hudView field; a button whose screen is
// not in the build is hidden (OnLoaded).
void HUDView::OnSetting() {
    UIManager* views = UIManager::Instance();
    if (!views) return;
    engine::Ref<HUDView> self(this);
    // The callback receives the pushed view; one that is not a SettingView is left as it is.
    views->PushView(SETTING_VIEW, UILayer::FOREGROUND, [self](UIView* view) {
        if (auto* settings = dynamic_cast<SettingView*>(view)) settings->hudView = self;
    });
}

void HUDView::OnShowShop() {
    UIManager* views = UIManager::Instance();
    if (!views) return;
    engine::Ref<HUDView> self(this);
    views->PushView(SHOP_VIEW, UILayer::FOREGROUND, [self](UIView* view) {
        if (auto* shop = dynamic_cast<ShopView*>(view)) shop->hudView = self;
    });
}

void HUDView::OnCheatButtonPressed() {
    if (!CheatActive()) return;
    ToggleVisibility();
}

// The debug view's HUD toggle. Its content stays clickable while unseen, so the level pill
// still brings it back.
void HUDView::ToggleVisibility() {
    isHUDEnable = !isHUDEnable;
    // Only the alpha changes. The objects stay active, so the labels and gauge are up to date when
    // the HUD is seen again.
    if (engine::CanvasGroup* group = content.Get()) group->alpha = isHUDEnable ? 1.0f : 0.0f;
}

void HUDView::OnLoaded() {
    UIView::OnLoaded();
    if (ResultIcon* icon = resultIcon.Get()) {
        engine::Ref<HUDView> self(this);
        // Holds a Ref instead of this, so an icon that outlives the HUD calls nothing.
        icon->OnFinishPlaying = [self] {
            if (HUDView* hud = self.Get()) hud->OnEndResultIcon();
        };
    }
    SetShown(objTutorial, true);
    HideWithoutScreen(objSetting, SETTING_VIEW);
    HideWithoutScreen(objShop, SHOP_VIEW);
    // An empty list leaves the flyers' present destinations in place.
    if (FlyerManager* flyers = FlyerManager::Instance(); flyers && !flyerTargets.empty())
        flyers->HUDIconsTransform = flyerTargets;
}

void HUDView::OnEnable() {
    // Each enabling returns to the pre-start look and refreshes the cross-promotion button.
    OnStartPlay(false);
    if (GeneralGame::GameSystem* system = GeneralGame::GameSystem::Instance())
        ShowLevelNumber(system->GetLevelNumber());
    SetFill(imgProgress, 0);
}

void HUDView::Update() {
    // Ten times the frame time, capped at 1. At 0.02 s a is 0.2, so a gauge at 0.5 with target 1
    // moves to 0.6. Without the cap, a frame longer than 0.1 s would overshoot the target.
    const float a = std::clamp(engine::Time::DeltaTime() * 10, 0.0f, 1.0f);
    currentPer += (nextPer - currentPer) * a;
    // The width stays at 100 and the height is the share of MaxY: 0.6 of 700 is 420.
    if (engine::RectTransform* gauge = rtProgress.Get()) gauge->sizeDelta = {100, currentPer * MaxY};
    SetFill(imgProgress, currentPercentLevel + (nextPercentLevel - currentPercentLevel) * a);
}

namespace GeneralGame {

// The game field is left out because Init sets it in code.
void RegisterHUDViewTypes() {
    ReflectView<HUDView>("HUDView")
        .Field("content", &HUDView::content)
        .Field("progressBar", &HUDView::progressBar)
        .Field("resultIcon", &HUDView::resultIcon)
        .Field("objTutorial", &HUDView::objTutorial)
        .Field("rtProgress", &HUDView::rtProgress)
        .Field("objSetting", &HUDView::objSetting)
        .Field("objCrosspromot", &HUDView::objCrosspromot)
        .Field("MaxY", &HUDView::MaxY)
        .Field("objOutOfWater", &HUDView::objOutOfWater)
        .Field("crossPromo", &HUDView::crossPromo)
        .Field("levelText", &HUDView::levelText)
        .Field("objStart", &HUDView::objStart)
        .Field("objInGame", &HUDView::objInGame)
        .Field("animMultiple", &HUDView::animMultiple)
        .Field("txtMultiple", &HUDView::txtMultiple)
        .Field("imgProgress", &HUDView::imgProgress)
        .Field("txtLevel", &HUDView::txtLevel)
        .Field("objShop", &HUDView::objShop)
        .Field("flyerTargets", &HUDView::flyerTargets)
        .Method("RefreshButtonPressed", &HUDView::RefreshButtonPressed)
        .Method("OnSkipButtonPressed", &HUDView::OnSkipButtonPressed)
        .Method("OnSetting", &HUDView::OnSetting)
        .Method("OnShowShop", &HUDView::OnShowShop)
        .Method("OnCheatButtonPressed", &HUDView::OnCheatButtonPressed)
        .Method("ToggleVisibility", &HUDView::ToggleVisibility);
}

}  // namespace GeneralGame
