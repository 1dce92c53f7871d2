/*
 * Shows a level's outcome and pays its reward once. OnEnable blanks the screen, SetWinLose fills
 * in the title and picture, and OnLoadDone reveals the buttons. Either claim then goes through
 * Credit, which pays out and sets the claimed flag that both claim methods test first. After
 * paying, the claim hands control to Game to move to the next level, directly or as the callback
 * of an interstitial.
 */
#include "game/ui/result_view.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "game/core/game.h"
#include "game/economy/character_dancing.h"
#include "game/economy/flyer_manager.h"
#include "game/economy/meta_controller.h"
#include "game/localization/localization.h"
#include "game/platform/game_application.h"
#include "game/ui/ui_manager.h"

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(shown);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* live = label.Get()) live->SetText(text);
}

void ShowShowcase(bool isShow, bool isWin) {
    if (CharacterDancing* showcase = CharacterDancing::Instance()) showcase->OnShow(isShow, isWin);
}
}  // namespace

// Must run before SetWinLose and OnLoadDone, because it clears the title and hides the objects
// they show.
void ResultView::OnEnable() {
    SetShown(objButtonsNext, false);
    SetShown(objWin, false);
    SetShown(objLose, false);
    SetText(txtTitle, "");
    if (BtnRV* button = btnRV.Get()) {
        engine::Ref<ResultView> self(this);
        // The ×4 claim hangs on the video button's callback; the Ref is resolved when it fires, so
        // a view destroyed meanwhile is skipped.
        button->clickCallback = [self] {
            if (ResultView* view = self.Get()) view->OnMultiple();
        };
    }
}

void ResultView::SetWinLose(bool isWin) {
    SetShown(objWin, isWin);
    SetShown(objLose, !isWin);
    ShowShowcase(true, isWin);
    if (!isWin) {
        SetText(txtTitle, LOSE_TITLE);
        return;
    }
    // The number picks a localized text by its id: 7 gives "ENDING_PHRASE_7".
    const int phrase = engine::Random::Range(1, ENDING_PHRASES + 1);
    SetText(txtTitle, Localization::GetTextWithID("ENDING_PHRASE_" + std::to_string(phrase)));
}

void ResultView::UpdateMoney(int money) {
    SetText(txtBonusMoney, "claim <sprite name=\"money\"> " + std::to_string(money));
    bonusMoney += money;
    SetText(txtBonuMultipleMoney, "CLAIM \n<sprite name=\"money\"> " + std::to_string(money * 4));
}

void ResultView::OnLoadDone() {
    SetShown(objButtonsNext, true);
}

void ResultView::OnNextLevel() {
    if (claimed) return;
    Credit("plain");
    Game* flow = game.Get();
    if (flow) {
        // The level change is passed as the interstitial's callback; with no facade to run it,
        // Game is called directly so the flow still moves on.
        if (Quillo::GameApplication* facade = Quillo::GameApplication::Instance())
            facade->ShowInterstitial(Quillo::Delegate<>::Bind(flow, &Game::OnMoveToNextLevel));
        else
            flow->OnMoveToNextLevel();
    }
    ShowShowcase(false, true);
}

void ResultView::OnMultiple() {
    if (claimed) return;
    // Multiplied before Credit, which pays whatever bonusMoney holds: 500 plus 100 from the level
    // is 600, paid as 2400. The claimed test above keeps a second press from multiplying again.
    bonusMoney *= 4;
    Credit("x4");
    if (Game* flow = game.Get()) flow->OnMoveToNextLevel();
    ShowShowcase(false, true);
}

void ResultView::OnClose() {
    UIView::OnClose();
    if (UIManager* views = UIManager::Instance()) views->OnClickButton();
}

void ResultView::Credit(const char* kind) {
    // Set before anything is paid, so both claim methods refuse from here on.
    claimed = true;
    // The screen stays up while the next level loads: no second video for a reward already taken.
    if (BtnRV* button = btnRV.Get()) button->canClick = false;
    engine::Trace::Emit("claim", {{"kind", kind}, {"amount", bonusMoney}});
    // From the screen itself; its canvas may draw over every camera, so no camera says where it is.
    if (FlyerManager* flyers = FlyerManager::Instance())
        flyers->SpawnAt(flyers->ElementToViewportPoint(GetTransform()), bonusMoney, ITEM_TYPE::CASH, -1);
    if (MetaController* meta = MetaController::Instance()) {
        // SetMoney takes the new total, not a difference, so the stored amount is read first and
        // the reward added to it.
        const int stored = meta->Money();
        meta->SetMoney(stored + bonusMoney);
    }
}

namespace GeneralGame {

void RegisterResultViewTypes() {
    ReflectView<ResultView>("ResultView")
        .Field("txtTitle", &ResultView::txtTitle)
        .Field("txtBonusMoney", &ResultView::txtBonusMoney)
        .Field("txtBonuMultipleMoney", &ResultView::txtBonuMultipleMoney)
        .Field("objWin", &ResultView::objWin)
        .Field("objLose", &ResultView::objLose)
        .Field("btnRV", &ResultView::btnRV)
        .Field("objButtonsNext", &ResultView::objButtonsNext)
        .Method("SetWinLose", &ResultView::SetWinLose)
        .Method("OnLoadDone", &ResultView::OnLoadDone)
        .Method("OnNextLevel", &ResultView::OnNextLevel)
        .Method("OnMultiple", &ResultView::OnMultiple);
}

}  // namespace GeneralGame
