// Cross-promotion of the maker's other games. Offline there is nothing to promote, so the facade
// never creates one and callers find Instance() absent; a scene may still hold one.
#pragma once

#include "engine/core/component.h"
#include "game/platform/singletons.h"

namespace Quillo {

class CrossPromo : public SingletonPersistent<CrossPromo> {
public:
    // Refreshes a cross-promotion button of a view: with no game to show, the button is hidden.
    void UpdateButton(engine::Component* button, bool allowNativeAds);
};

}  // namespace Quillo
