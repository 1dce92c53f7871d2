/*
 * Fills in the end screen and limits how it can be closed. Replay and continue both end in
 * OnClose, which lets one call through per enabling; the video button stays locked until the show
 * animation ends.
 */
#include "game/ui/win_view.h"

#include <string>

#include "engine/core/random.h"
#include "game/audio/sound_system.h"
#include "game/localization/localization.h"

void WinView::Awake() {
    UIView::Awake();
    // With 43 phrases the bounds passed are 1 and 44; a draw of 7 gives the text id
    // ENDING_PHRASE_7.
    const int phrase = engine::Random::Range(1, ENDING_PHRASES + 1);
    if (engine::Label* title = txtTitle.Get())
        title->SetText(Localization::GetTextWithID("ENDING_PHRASE_" + std::to_string(phrase)));
    if (BtnRV* button = btnRV.Get()) {
        // The callback keeps a Ref and checks it on each click instead of holding a bare pointer
        // to the view.
        engine::Ref<WinView> self(this);
        button->clickCallback = [self] {
            if (WinView* view = self.Get()) view->OnContinuePlay();
        };
    }
}

void WinView::OnEnable() {
    isClickClose = false;
    if (BtnRV* button = btnRV.Get()) button->canClick = false;
}

void WinView::OnEndPlayingAnimShow() {
    UIView::OnEndPlayingAnimShow();
    if (BtnRV* button = btnRV.Get()) button->canClick = true;
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_SUCCESS);
}

void WinView::OnSetScore(int score) {
    if (engine::Label* label = txtScore.Get()) label->SetText(std::to_string(score));
}

void WinView::OnClose() {
    if (isClickClose) return;
    // Set before the pop, because a second pop would take whatever view is then on top of the
    // layer.
    isClickClose = true;
    UIView::OnClose();
}

namespace GeneralGame {

void RegisterWinViewTypes() {
    ReflectView<WinView>("WinView")
        .Field("txtScore", &WinView::txtScore)
        .Field("txtTitle", &WinView::txtTitle)
        .Field("txtBest", &WinView::txtBest)
        .Field("btnRV", &WinView::btnRV)
        .Method("OnReplay", &WinView::OnReplay)
        .Method("OnContinuePlay", &WinView::OnContinuePlay)
        .Method("OnSetScore", &WinView::OnSetScore);
}

}  // namespace GeneralGame
