// The heads-up display over the running level: level number, water gauge, level progress,
// out-of-water warning, start and in-play groups, the result icon and the level's buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/result_icon.h"
#include "game/ui/ui_view.h"

class Game;

namespace Base {
class Level;
}

// Pushed once at start-up on FOREGROUND and kept; the other screens go above it. States:
// pre-start (objStart shown) → in play (objInGame shown, gauge and bar follow the level) →
// result (lockedButtons set, result icon playing) → pre-start of the next level (SetupLevel).
// Each frame the water gauge eases towards its target (a tenth of the frame time per frame,
// clamped, so it lands at once from 0.1 s frames); the progress bar follows without easing.
// Labels are rewritten only when the shown value changes.
//
// Buttons whose screens are not in the build (settings, shop) are hidden when the HUD loads.
// flyerTargets hands the reward flyers their destinations (by ITEM_TYPE: the water gauge's icon,
// the money icon).
class HUDView : public UIView {
public:
    static constexpr const char* SETTING_VIEW = "UI/Views/SettingView";
    static constexpr const char* SHOP_VIEW = "UI/Views/ShopView";

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<Game> game;
    engine::Ref<ResultIcon> resultIcon;
    engine::Ref<engine::SceneObject> objTutorial;
    engine::Ref<engine::RectTransform> rtProgress;
    engine::Ref<engine::SceneObject> objSetting;
    engine::Ref<engine::SceneObject> objCrosspromot;
    float MaxY = 700;
    engine::Ref<engine::SceneObject> objOutOfWater;
    engine::Ref<engine::Component> crossPromo;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::SceneObject> objStart;
    engine::Ref<engine::SceneObject> objInGame;
    engine::Ref<engine::Animator> animMultiple;
    engine::Ref<engine::Label> txtMultiple;
    engine::Ref<engine::Image> imgProgress;
    engine::Ref<engine::Label> txtLevel;
    float nextPer = 0;
    float currentPer = 0;
    float nextPercentLevel = 0;
    float currentPercentLevel = 0;
    bool lockedButtons = false;
    bool isHUDEnable = true;
    engine::Ref<engine::SceneObject> objShop;
    std::vector<engine::Ref<engine::RectTransform>> flyerTargets;

    void Init(Game* flow) { game = flow; }
    void SetupLevel(Base::Level* level);
    void ClearProgress();
    void SetProgress(float value);
    void OnUpdateWater(float per, float perLevel);
    void OnStartPlay(bool isStart);
    void OnShowMultiple(float /*mul*/) {}
    void ShowResultIcon(bool isWin);

    void RefreshButtonPressed();
    void ResetLevel();
    void OnSkipButtonPressed();
    void OnRewardedVideoReturn(bool isSuccess);
    void OnSetting();
    void OnShowShop();
    void OnCloseSetting() {}
    void OnCheatButtonPressed();
    void ShowDebugButton() {}
    void EnableHUD(bool /*isShow*/) {}
    // Flips the content's visibility (isHUDEnable), as the cheat button does but in any mode.
    void ToggleVisibility();

    void OnLoaded() override;
    void OnEnable() override;
    void Update() override;
    void OnEndResultIcon();

private:
    void ShowLevelNumber(int number);
    void SetText(const engine::Ref<engine::Label>& label, const std::string& value);

    std::string textBuffer;  // reused for the labels
};

namespace GeneralGame {
void RegisterHUDViewTypes();
}  // namespace GeneralGame
