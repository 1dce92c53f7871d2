/*
 * Opens the store page from the update prompt and, on loading, tells the cross-promotion service
 * whether its button may show native adverts.
 */
#include "game/ui/update_view.h"

#include "game/platform/cross_promo.h"
#include "game/ui/store_page.h"
#include "game/ui/ui_manager.h"

void UpdateView::OnLoaded() {
    UIView::OnLoaded();
    Quillo::CrossPromo* promo = Quillo::CrossPromo::Instance();
    UIManager* views = UIManager::Instance();
    // Without a UIManager the second argument is false, the same as when the overlay layer holds a
    // view.
    if (promo) promo->UpdateButton(crossPromoButton.Get(), views && views->IsLayerEmpty(UILayer::OVERLAY));
}

void UpdateView::OnUpdateButtonPressed() {
    GeneralGame::OpenStorePage(TRACKING_EVENT);
}

namespace GeneralGame {

void RegisterUpdateViewTypes() {
    ReflectView<UpdateView>("UpdateView")
        .Field("crossPromoButton", &UpdateView::crossPromoButton)
        .Method("OnUpdateButtonPressed", &UpdateView::OnUpdateButtonPressed);
}

}  // namespace GeneralGame
