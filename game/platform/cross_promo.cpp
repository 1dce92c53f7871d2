/*
 * Traces each button refresh, then deactivates the button's whole scene object whatever
 * allowNativeAds says; a null button is just traced.
 */
#include "game/platform/cross_promo.h"

#include "game/platform/service_trace.h"

namespace Quillo {

void CrossPromo::UpdateButton(engine::Component* button, bool allowNativeAds) {
    TraceServiceCall("CrossPromo.UpdateButton", {{"allowNativeAds", allowNativeAds}});
    if (button) button->GetSceneObject().SetActive(false);
}

}  // namespace Quillo
