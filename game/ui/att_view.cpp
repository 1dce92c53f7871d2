/*
 * Asks for tracking permission and runs the callback when the application object exists, and
 * closes the view either way.
 */
#include "game/ui/att_view.h"

#include "game/platform/game_application.h"

void ATTView::OnTrackingEnable() {
    if (Quillo::GameApplication* facade = Quillo::GameApplication::Instance()) {
        facade->RequestAuthorizationTracking();
        if (callback) callback();
    }
    OnClose();
}

namespace GeneralGame {

void RegisterATTViewTypes() {
    ReflectView<ATTView>("ATTView").Method("OnTrackingEnable", &ATTView::OnTrackingEnable);
}

}  // namespace GeneralGame
