// A simpler end screen: a score, a random ending phrase and a rewarded-video continue button.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "game/ui/btn_rv.h"
#include "game/ui/ui_view.h"

// No flow of the game pushes it. The continue button takes clicks only once the show animation
// has ended; the screen closes once however often it is asked to.
class WinView : public UIView {
public:
    static constexpr int ENDING_PHRASES = 43;

    engine::Ref<engine::Label> txtScore;
    engine::Ref<engine::Label> txtTitle;
    engine::Ref<engine::Label> txtBest;
    engine::Ref<BtnRV> btnRV;
    bool isClickClose = false;

    void Awake() override;
    void OnEnable() override;
    void OnEndPlayingAnimShow() override;
    void OnSetScore(int score);
    void OnReplay() { OnClose(); }
    void OnContinuePlay() { OnClose(); }
    void OnClose() override;
};

namespace GeneralGame {
void RegisterWinViewTypes();
}  // namespace GeneralGame
