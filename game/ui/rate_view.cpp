/*
 * Forwards the rating button's press to the shared store page opener, passing this prompt's own
 * tracking event.
 */
#include "game/ui/rate_view.h"

#include "game/ui/store_page.h"

void RateView::OnRatingButtonPressed() {
    GeneralGame::OpenStorePage(TRACKING_EVENT);
}

namespace GeneralGame {

void RegisterRateViewTypes() {
    ReflectView<RateView>("RateView").Method("OnRatingButtonPressed", &RateView::OnRatingButtonPressed);
}

}  // namespace GeneralGame
