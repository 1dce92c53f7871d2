// The result screen after a level: the win or lose title, the collected money and the two
// claims, plain (through an interstitial) and ×4 (through a rewarded video).
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/ui/btn_rv.h"
#include "game/ui/ui_view.h"

class Game;

// Pushed by Game at a level's end over the HUD while the next level preloads behind it:
// created → titled (SetWinLose) → buttons shown (OnLoadDone) → claimed → closed by Game once the
// next level's scene is in. A claim credits bonusMoney, which starts at 500 and gains the level's
// money in UpdateMoney; the ×4 claim multiplies it by four first. Only the first claim counts:
// the buttons stay on screen while the next level loads. Trace: `claim` (`kind` "plain" or "x4",
// `amount`).
class ResultView : public UIView {
public:
    static constexpr const char* LOSE_TITLE = "YOU LOSE!";
    static constexpr int ENDING_PHRASES = 42;

    engine::Ref<Game> game;
    engine::Ref<engine::Label> txtTitle;
    engine::Ref<engine::Label> txtBonusMoney;
    engine::Ref<engine::Label> txtBonuMultipleMoney;
    engine::Ref<engine::SceneObject> objWin;
    engine::Ref<engine::SceneObject> objLose;
    engine::Ref<BtnRV> btnRV;
    engine::Ref<engine::SceneObject> objButtonsNext;
    int bonusMoney = 500;

    void OnEnable() override;
    void SetWinLose(bool isWin);
    void UpdateMoney(int money);
    void OnLoadDone();
    void OnNextLevel();
    void OnMultiple();
    void OnClose() override;

    bool HasClaimed() const { return claimed; }

private:
    void Credit(const char* kind);

    bool claimed = false;
};

namespace GeneralGame {
void RegisterResultViewTypes();
}  // namespace GeneralGame
